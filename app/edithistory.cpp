/*
 * Records undo steps by comparing the document's byte image with a shadow copy kept as the last
 * step left it. record() finds which records differ and packs one record, the whole set or none (a
 * timer-only step) into before and after states, then pushes a RecordsStep. That step's undo and
 * redo go back through restore() to the session's Restore function and then resync the shadow. The
 * record* helpers only compose each step's translated name. A change made outside record() must be
 * followed by resync(), or the next step would take it in.
 */
#include "app/edithistory.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QUndoCommand>
#include <QUndoStack>

#include <cmath>
#include <cstring>

#include "config/cfgdocument.h"
#include "config/globaltimers.h"

namespace {

// Nudges of one burst merge into one step; the key tells bursts and fields apart.
constexpr int kNudgeCommandId = 0x4E55;

// Field in the low 4 bits, then stream in 3, configuration in 4, and the burst's low 16 bits
// above; stream 2, field 4, burst 1, configuration 0 gives ((1·16+0)·8+2)·16+4 = 2084. The mask
// keeps the key non-negative, which id() needs.
int nudgeKey(int stream, int field, int burst, int configuration)
{
    return (((burst & 0xFFFF) * 16 + configuration) * 8 + stream) * 16 + field;
}

class RecordsStep : public QUndoCommand
{
public:
    RecordsStep(EditHistory *history, const QString &text, RecordsState before, RecordsState after, int mergeKey)
        : QUndoCommand(text), m_history(history), m_before(std::move(before)), m_after(std::move(after)),
          m_mergeKey(mergeKey)
    {
    }

    void undo() override { m_history->restore(m_before); }
    // QUndoStack::push calls redo at once; that first call is skipped, because the set already
    // holds the change.
    void redo() override
    {
        // The change is already made when the step is pushed.
        if (m_applied) {
            m_applied = false;
            return;
        }
        m_history->restore(m_after);
    }
    // All nudge steps share one id, so the stack offers merging only among them; -1 never merges.
    int id() const override { return m_mergeKey >= 0 ? kNudgeCommandId : -1; }
    bool mergeWith(const QUndoCommand *other) override
    {
        const auto *next = static_cast<const RecordsStep *>(other);
        // Merges only a later nudge of the same burst, stream, field and configuration over the
        // same records; the step keeps its first before state and takes the newest after state.
        if (next->m_mergeKey != m_mergeKey || next->m_after.first != m_after.first
            || next->m_after.records.size() != m_after.records.size())
            return false;
        m_after = next->m_after;
        // A burst that ends where it began leaves an obsolete step, which the stack drops.
        setObsolete(m_after.records == m_before.records);
        return true;
    }

private:
    EditHistory *m_history;
    RecordsState m_before;
    RecordsState m_after;
    int m_mergeKey;
    bool m_applied = true;
};

QString heading(int field)
{
    // One heading for each field, in field order; only marked for translation here, they are
    // translated on each call, so the current language applies.
    static const char *const headings[StreamRecord::kFields] = {
        QT_TRANSLATE_NOOP("Zerno_bootloader", "Mode"),        QT_TRANSLATE_NOOP("Zerno_bootloader", "Multiplier"),
        QT_TRANSLATE_NOOP("Zerno_bootloader", "Freq left"),   QT_TRANSLATE_NOOP("Zerno_bootloader", "Freq right"),
        QT_TRANSLATE_NOOP("Zerno_bootloader", "Threshold"),   QT_TRANSLATE_NOOP("Zerno_bootloader", "Integration"),
        QT_TRANSLATE_NOOP("Zerno_bootloader", "Min Dmx"),     QT_TRANSLATE_NOOP("Zerno_bootloader", "Max Dmx"),
        QT_TRANSLATE_NOOP("Zerno_bootloader", "Characteristic")};
    if (field < 0 || field >= StreamRecord::kFields)
        return QString();
    return QCoreApplication::translate("Zerno_bootloader", headings[field]);
}

} // namespace

// The shadow starts as the document stands when the history is made.
EditHistory::EditHistory(QObject *parent, const CfgDocument *document, Timers timers, Restore restore)
    : QObject(parent), m_document(document), m_stack(new QUndoStack(this)), m_timers(std::move(timers)),
      m_restore(std::move(restore)), m_shadow(document->image())
{
    // A step holds at most two copies of the set (36 KB); this bounds the history to a few MB.
    m_stack->setUndoLimit(kUndoLimit);
}

EditHistory::~EditHistory() = default;

void EditHistory::resync()
{
    m_shadow = m_document->image();
}

void EditHistory::restore(const RecordsState &state)
{
    m_restore(state);
    // Without the resync the next record() would see the restored bytes as a new edit.
    resync();
}

QString EditHistory::fieldText(int stream, int field, int configuration)
{
    return tr("%1 of stream %2 in configuration %3").arg(heading(field)).arg(stream + 1).arg(configuration + 1);
}

bool EditHistory::record(const QString &text, int mergeKey, const double *timersBefore,
                         const CfgOrigins::Snapshot *originsBefore, bool sendsTimers)
{
    const QByteArray now = m_document->image();
    const std::array<double, 2> timersNow = m_timers();
    // An unknown timer is NaN on both sides and no change.
    const auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
    // Timers are compared only when the caller passes their earlier values; table edits pass none.
    const bool timersChanged = timersBefore && (!same(timersBefore[0], timersNow[0]) || !same(timersBefore[1], timersNow[1]));
    // With no bytes and no timers changed there is no step, even when the sources changed.
    if (now == m_shadow && !timersChanged)
        return false;

    // One record changed: keep that one; more: keep the whole set; none: keep none.
    int first = -1;
    int changed = 0;
    for (int n = 0; n < CfgSet::kRecords; ++n) {
        const int at = n * CfgRecord::kSize;
        if (std::memcmp(now.constData() + at, m_shadow.constData() + at, CfgRecord::kSize) != 0) {
            if (first < 0)
                first = n;
            ++changed;
        }
    }
    RecordsState before;
    RecordsState after;
    // Only record 3 changed: both sides hold bytes 3·kSize to 4·kSize - 1 with first = 3; with two
    // or more, both hold the whole image and first stays 0.
    if (changed == 1) {
        before.first = after.first = first;
        before.records = m_shadow.mid(first * CfgRecord::kSize, CfgRecord::kSize);
        after.records = now.mid(first * CfgRecord::kSize, CfgRecord::kSize);
    } else if (changed > 1) {
        before.records = m_shadow;
        after.records = now;
    }
    // Both sides show the configuration that was current when the step was recorded.
    before.configuration = after.configuration = m_document->current();
    if (timersChanged) {
        before.hasTimers = after.hasTimers = true;
        before.sendsTimers = after.sendsTimers = sendsTimers;
        before.deviceOnTime = timersBefore[0];
        before.streamOnTime = timersBefore[1];
        after.deviceOnTime = timersNow[0];
        after.streamOnTime = timersNow[1];
    }
    if (originsBefore) {
        before.hasOrigins = after.hasOrigins = true;
        before.origins = *originsBefore;
        // The after sources are taken now, after the command changed them.
        after.origins = m_document->origins().snapshot();
    }
    // The shadow moves on before the push, whose redo does nothing.
    m_shadow = now;
    m_stack->push(new RecordsStep(this, text, std::move(before), std::move(after), mergeKey));
    return true;
}

QString EditHistory::describeEdit() const
{
    const int n = m_document->current();
    const CfgRecord &now = m_document->record(n);
    CfgRecord was;
    // Reads the shadow's bytes of record n back as a record for comparison.
    std::memcpy(&was, m_shadow.constData() + n * CfgRecord::kSize, CfgRecord::kSize);
    // Patch entries are checked before stream fields, so the first differing one names the step.
    for (int k = 0; k < CfgRecord::kPatchEntries; ++k)
        if (was.patch[k] != now.patch[k])
            return tr("Output DMX %1 in configuration %2").arg(k + 1).arg(n + 1);
    for (int i = 0; i < CfgRecord::kStreams; ++i)
        for (int f = 0; f < StreamRecord::kFields; ++f)
            if (was.streams[i].field(f) != now.streams[i].field(f))
                return fieldText(i, f, n);
    return tr("Edit in configuration %1").arg(n + 1);
}

void EditHistory::recordEdit()
{
    record(describeEdit());
}

void EditHistory::recordPaste(int cells)
{
    record(cells == 1 ? tr("Paste 1 cell") : tr("Paste %n cells", nullptr, cells));
}

void EditHistory::recordReset(int cells)
{
    record(cells == 1 ? tr("Reset 1 cell") : tr("Reset %n cells", nullptr, cells));
}

void EditHistory::recordField(int stream, int field)
{
    record(fieldText(stream, field, m_document->current()));
}

void EditHistory::recordNudge(int stream, int field, int burst)
{
    // The key holds the current configuration, so nudges in another configuration start a new
    // step.
    record(fieldText(stream, field, m_document->current()), nudgeKey(stream, field, burst, m_document->current()));
}

void EditHistory::recordLearn(int stream)
{
    record(tr("Learn band for stream %1").arg(stream + 1));
}

QString EditHistory::loadText(const QString &path)
{
    return tr("Load %1").arg(QFileInfo(path).fileName());
}

QString EditHistory::getText()
{
    return tr("Configuration Get");
}

void EditHistory::recordReplacement(const QString &text, const CfgOrigins::Snapshot &originsBefore,
                                    const double *timersBefore)
{
    record(text, -1, timersBefore, &originsBefore);
}

void EditHistory::recordTimer(int timer, const double *timersBefore)
{
    const std::array<double, 2> now = m_timers();
    // The undo step names the timer as the log does, as a title.
    QString text = GlobalTimers::valueText(timer, now[timer == 0 ? 0 : 1]);
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    // sendsTimers makes undo and redo send a changed timer, as an entry does.
    record(text, -1, timersBefore, nullptr, true);
}
