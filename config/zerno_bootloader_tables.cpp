/*
 * Gives the window's table, spectrum and test slots empty bodies. Only fillDefaultConfigurations
 * does work, by handing the filling of default configurations to CfgSet::fillDefaults.
 */
#include "app/zerno_bootloader.h"

#include "config/cfgset.h"

void Zerno_bootloader::buildTables() {}
void Zerno_bootloader::slotGetFFT(bool) {}
void Zerno_bootloader::PatchCellEntered(int, int) {}
void Zerno_bootloader::slotCurrentCfgChanged(int) {}
void Zerno_bootloader::slotRefreshFFT(int, int) {}
void Zerno_bootloader::slotpushButtonFrameDraw(bool) {}
void Zerno_bootloader::slotTest(bool) {}
void Zerno_bootloader::fillDefaultConfigurations()
{
    CfgSet::fillDefaults();
}
