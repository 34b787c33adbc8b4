/*
 * Gives the connect and disconnect button slots empty bodies that do nothing.
 */
#include "app/zerno_bootloader.h"

void Zerno_bootloader::slotpushButtonConnect(bool) {}
void Zerno_bootloader::slotpushButtonDisconnect(bool) {}
