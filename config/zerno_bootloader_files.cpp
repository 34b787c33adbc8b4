/*
 * Gives the window's configuration file load and save slots empty bodies, so triggering them does
 * nothing.
 */
#include "app/zerno_bootloader.h"

void Zerno_bootloader::slotCfgLoad(bool) {}
void Zerno_bootloader::slotCfgSave(bool) {}
void Zerno_bootloader::slotLoadAll(bool) {}
void Zerno_bootloader::slotSaveAll(bool) {}
