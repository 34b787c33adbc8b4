/*
 * Gives the window's configuration and timer get and set slots empty bodies, so none of them talks
 * to the device.
 */
#include "app/zerno_bootloader.h"

void Zerno_bootloader::slotCfgGet(bool) {}
void Zerno_bootloader::slotCfgSet(bool) {}
void Zerno_bootloader::slotGetDeviceOnTime(bool) {}
void Zerno_bootloader::slotGetStreamOnTime(bool) {}
void Zerno_bootloader::slotSetDeviceOnTime(double) {}
void Zerno_bootloader::slotSetStreamOnTime(double) {}
