/*
 * Defines ten Zerno_bootloader push-button slots for reading, writing, running the application and
 * the status word; every body is empty and ignores its bool, so a click changes nothing.
 */
#include "app/zerno_bootloader.h"

void Zerno_bootloader::slotpushButtonRead(bool) {}
void Zerno_bootloader::slotpushButtonWrite(bool) {}
void Zerno_bootloader::slotpushButtonWritePage(bool) {}
void Zerno_bootloader::slotpushButtonWriteExtFlashBin(bool) {}
void Zerno_bootloader::slotpushButtonRunApplication(bool) {}
void Zerno_bootloader::slotpushButtonWriteExternalFlash(bool) {}
void Zerno_bootloader::slotpushButtonReadExternalFlash(bool) {}
void Zerno_bootloader::slotpushButtonStatusGet(bool) {}
void Zerno_bootloader::slotpushButtonStatusSet(bool) {}
void Zerno_bootloader::slotpushButtonStatusClr(bool) {}
