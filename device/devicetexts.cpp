#include "device/devicetexts.h"

#include <QCoreApplication>

namespace DeviceTexts {

QString stoppedAnswering()
{
    return QCoreApplication::translate("DeviceTexts", "The Orvel stopped answering");
}

} // namespace DeviceTexts
