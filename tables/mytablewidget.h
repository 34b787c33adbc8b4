#pragma once

#include <QTableWidget>

class QKeyEvent;
class QMouseEvent;
class QResizeEvent;

// The stream and the patch table. Both copy (Ctrl+C) and paste (Ctrl+V) raw configuration
// values through one program-wide copy buffer; on the patch table the right mouse button
// and the Delete key route every selected output channel back to its own DMX input.
// Every column takes an equal share of the width, one share being left for the row headings.
class MyTableWidget : public QTableWidget
{
    Q_OBJECT
public:
    MyTableWidget(int rows, int columns, QWidget *parent);
    ~MyTableWidget() override;

signals:
    // After Ctrl+V wrote the copied values into this many cells.
    void cellsPasted(int cells);
    // After a right click or Delete routed this many patch cells back to their own input.
    void cellsReset(int cells);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void resetSelectedPatchCells();
    void copySelection();
    void pasteSelection();
};
