#pragma once

#include <QByteArray>

// Text form of a byte buffer for the log: the buffer's address in memory, then rows of
// 16 bytes, each "\n0x<offset>:" followed by the bytes in hex and their printable
// characters between " < " and " >".
QByteArray HexDump(const void *buffer, int length);
