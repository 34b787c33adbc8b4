#pragma once

#include <QProxyStyle>

// The window's style: the Windows style with the light grey window background.
class ArthurStyle : public QProxyStyle
{
    Q_OBJECT
public:
    ArthurStyle();
    void polish(QPalette &palette) override;
    void polish(QWidget *widget) override;
};
