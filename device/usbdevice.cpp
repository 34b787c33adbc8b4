#include "device/usbdevice.h"

UsbDevice::UsbDevice() = default;
UsbDevice::~UsbDevice() = default;
int UsbDevice::Open() { return -1; }
void UsbDevice::Close() {}
