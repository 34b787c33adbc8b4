/*
 * Keeps the sixteen configuration records in one contiguous array and routes every change through
 * methods that emit a signal only when something changed. m_origins is built on a pointer to that
 * array, so it reads the live bytes and compares them with its baselines. The byte-image setters
 * replace records without telling m_origins, so the caller must record where the new bytes came
 * from. Timer values are held only in m_origins, in whole tenths of a second.
 */
#include "config/cfgdocument.h"

#include <cstring>

namespace {

bool validRecord(int n)
{
    return n >= 0 && n < CfgSet::kRecords;
}

} // namespace

CfgDocument::CfgDocument(QObject *parent)
    : QObject(parent)
{
    for (CfgRecord &r : m_records)
        CfgSet::fillDefaults(r);
    // CfgOrigins took its baselines in its own constructor, while the records were still
    // zero-initialised; taking them again here, after the defaults are filled, keeps every record
    // from counting as edited.
    m_origins.startFromDefaults();
}

CfgDocument::~CfgDocument() = default;

void CfgDocument::startFromDefaults()
{
    for (CfgRecord &r : m_records)
        CfgSet::fillDefaults(r);
    // This must follow the fill, because the baselines copy the record bytes as they stand at this
    // moment.
    m_origins.startFromDefaults();
    const bool moved = m_current != 0;
    m_current = 0;
    for (int n = 0; n < kRecords; ++n)
        emit recordChanged(n);
    if (moved)
        emit currentChanged(0);
    emit timerChanged(CfgOrigins::DeviceOnTime);
    emit timerChanged(CfgOrigins::StreamOnTime);
}

bool CfgDocument::setCurrent(int index)
{
    if (!validRecord(index))
        return false;
    if (index != m_current) {
        m_current = index;
        emit currentChanged(index);
    }
    return true;
}

const CfgRecord &CfgDocument::record(int n) const
{
    // Out-of-range indices are clamped, not refused: record(20) gives record 15 and record(-1)
    // gives record 0. recordData and recordImage inherit this.
    return m_records[qBound(0, n, kRecords - 1)];
}

const unsigned char *CfgDocument::recordData(int n) const
{
    return reinterpret_cast<const unsigned char *>(&record(n));
}

const unsigned char *CfgDocument::data() const
{
    return reinterpret_cast<const unsigned char *>(m_records);
}

QByteArray CfgDocument::recordImage(int n) const
{
    return QByteArray(reinterpret_cast<const char *>(recordData(n)), CfgRecord::kSize);
}

QByteArray CfgDocument::image() const
{
    return QByteArray(reinterpret_cast<const char *>(data()), CfgSet::kSetSize);
}

bool CfgDocument::setRecordImage(int n, const QByteArray &bytes)
{
    if (!validRecord(n) || bytes.size() != CfgRecord::kSize)
        return false;
    // m_origins is not updated here, so edited(n) compares these bytes with the old baseline until
    // the caller records their origin.
    std::memcpy(&m_records[n], bytes.constData(), CfgRecord::kSize);
    emit recordChanged(n);
    return true;
}

bool CfgDocument::setImage(const QByteArray &bytes)
{
    if (bytes.size() != CfgSet::kSetSize)
        return false;
    std::memcpy(m_records, bytes.constData(), CfgSet::kSetSize);
    for (int n = 0; n < kRecords; ++n)
        emit recordChanged(n);
    return true;
}

quint32 CfgDocument::setField(int n, int s, int f, quint32 value)
{
    if (!validRecord(n) || s < 0 || s >= CfgRecord::kStreams || StreamRecord::fieldBits(f) == 0)
        return 0;
    StreamRecord &stream = m_records[n].streams[s];
    const quint32 before = stream.field(f);
    const quint32 stored = stream.setField(f, value);
    // The check is against what setField stored, not against value, so a write that leaves the
    // field as it was emits nothing.
    if (stored != before)
        emit fieldChanged(n, s, f);
    return stored;
}

bool CfgDocument::setPatch(int n, int k, quint16 value)
{
    if (!validRecord(n) || k < 0 || k >= CfgRecord::kPatchEntries)
        return false;
    if (m_records[n].patch[k] != value) {
        m_records[n].patch[k] = value;
        emit patchChanged(n, k);
    }
    return true;
}

bool CfgDocument::setTimer(Timer t, double seconds)
{
    const double before = m_origins.timerShown(t);
    const bool known = m_origins.timerKnown(t);
    m_origins.setTimerShown(t, seconds);
    // Both values are tenths divided by ten, so an exact comparison works. With 1.2 shown, setting
    // 1.24 stores 12 tenths again and returns false. A timer that was unknown returns true even
    // when set to 0.0.
    if (known && m_origins.timerShown(t) == before)
        return false;
    emit timerChanged(t);
    return true;
}

bool CfgDocument::forgetTimer(Timer t)
{
    if (!m_origins.timerKnown(t))
        return false;
    m_origins.forgetTimer(t);
    emit timerChanged(t);
    return true;
}
