/*
 * Defines three Zerno_bootloader push-button slots, each with an empty body that ignores its flag.
 */
#include "app/zerno_bootloader.h"

void Zerno_bootloader::slotpushButtonCreateUpg(bool) {}
void Zerno_bootloader::slotpushButtonCreateBootBin(bool) {}
void Zerno_bootloader::slotpushButtonCHF(bool) {}
