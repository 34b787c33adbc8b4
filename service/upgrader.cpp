#include "service/upgrader.h"

Upgrader::Upgrader(USBTALIX *dev) : device(dev) {}
void Upgrader::run() {}
