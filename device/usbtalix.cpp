#include "device/usbtalix.h"

USBTALIX::USBTALIX() = default;
