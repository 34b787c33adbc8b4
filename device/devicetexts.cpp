/*
 * Gives the user message for a device that stopped answering, translated in the DeviceTexts
 * context.
 */
#include "device/devicetexts.h"

#include <QCoreApplication>

namespace DeviceTexts {

QString stoppedAnswering()
{
    return QCoreApplication::translate(
        "DeviceTexts", "The Orvel stopped answering. Check the USB cable, then unplug the Orvel and plug it in again.");
}

} // namespace DeviceTexts
