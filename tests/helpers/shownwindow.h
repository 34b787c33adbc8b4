#pragma once

#include <QApplication>
#include <QWidget>

#include "app/zerno_bootloader.h"

namespace TestUi {

// The main window now shown, or nullptr; follows the window through its rebuilds (a
// language change deletes the window and builds a new one).
inline Zerno_bootloader *shownMainWindow()
{
    Zerno_bootloader *shown = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *z = qobject_cast<Zerno_bootloader *>(top); z && z->isVisible())
            shown = z;
    return shown;
}

} // namespace TestUi
