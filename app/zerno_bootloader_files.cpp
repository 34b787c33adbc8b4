// Saving and loading configurations: the whole set with both global timers (.cfg731)
// and the current configuration alone (.cfg731_Single).
#include "app/zerno_bootloader.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QTextBrowser>

#include "app/cfgproblems.h"
#include "app/cfgstateview.h"
#include "app/configsession.h"
#include "app/edithistory.h"
#include "app/savefiledialog.h"
#include "config/cfgfiles.h"
#include "config/globaltimers.h"
#include "config/cfgorigins.h"
#include "config/cfgdocument.h"
#include "config/cfgset.h"
#include "ui_zerno_bootloader.h"

namespace {

// Which of the two file formats a dialog, a refusal or a size check is about: the whole set with
// its timers, or one configuration alone.
enum class FileKind { WholeSet, Single };

// Both the save and the load dialog of a kind take their filter from here, so the two always list
// the same pattern.
QString filterFor(FileKind kind)
{
    return kind == FileKind::WholeSet ? Zerno_bootloader::tr("Orvel Configuration (*.cfg731)")
                                      : Zerno_bootloader::tr("Orvel Single Configuration (*.cfg731_Single)");
}

// Non-native dialogs: the same dialog on every desktop, and one that runs as the
// application's modal widget.
QString askSaveName(QWidget *window, const QString &startName, FileKind kind)
{
    // The default suffix given is the filter's extension for the kind; an empty answer is taken by
    // every caller as a cancelled dialog.
    return askSaveFileName(window, Zerno_bootloader::tr("Save File"), startName, filterFor(kind),
                           kind == FileKind::WholeSet ? QStringLiteral("cfg731") : QStringLiteral("cfg731_Single"),
                           QFileDialog::DontUseNativeDialog);
}

QString askLoadName(QWidget *window, FileKind kind)
{
    // Starts in the working directory, not in a remembered folder; a cancelled dialog gives an
    // empty name, which the callers return on.
    return QFileDialog::getOpenFileName(window, Zerno_bootloader::tr("Load File"), QStringLiteral("."),
                                        filterFor(kind), nullptr, QFileDialog::DontUseNativeDialog);
}

QString refusalReason(const CfgFiles::Result &r, FileKind kind)
{
    using CfgFiles::Status;
    // One sentence per reader status for the warning box. Header and size refusals are worded by
    // kind: a single file of the wrong size reads "It holds N bytes of configuration data instead
    // of" the record size, a whole set the set size.
    switch (r.status) {
    case Status::CannotOpen:
        return Zerno_bootloader::tr("It cannot be opened: %1").arg(r.detail);
    case Status::WrongHeader:
        return kind == FileKind::WholeSet ? Zerno_bootloader::tr("It is not an Orvel configuration file.")
                                          : Zerno_bootloader::tr("It is not an Orvel single configuration file.");
    case Status::WrongSize:
        return Zerno_bootloader::tr("It holds %1 bytes of configuration data instead of %2.")
            .arg(r.arrayBytes)
            .arg(kind == FileKind::WholeSet ? CfgFiles::SetBytes : CfgFiles::RecordBytes);
    case Status::Truncated:
        return Zerno_bootloader::tr("It is incomplete.");
    case Status::BadTimerValue:
        return Zerno_bootloader::tr("Its timer values are not numbers.");
    // transitionTimer picks which of the two timers the sentence names, with the seconds the file
    // gave.
    case Status::TimerOutOfRange:
        return r.transitionTimer
                   ? Zerno_bootloader::tr("Its streams transition time of %1 s lies outside 0-20 s.").arg(r.seconds)
                   : Zerno_bootloader::tr("Its device on time of %1 s lies outside 0-20 s.").arg(r.seconds);
    // These two have no sentence of their own; the reader's detail text is shown as it stands.
    case Status::CannotWrite:
    case Status::Ok:
        break;
    }
    return r.detail;
}

void warnLoadRefused(QWidget *window, const QString &path, const CfgFiles::Result &r, FileKind kind)
{
    // "Nothing was changed" holds because both loaders return right after this, before any
    // replacement is handed to the session.
    QMessageBox::warning(window, Zerno_bootloader::tr("Load File"),
                         Zerno_bootloader::tr("The file %1 cannot be loaded.\n%2\nNothing was changed.")
                             .arg(QDir::toNativeSeparators(path), refusalReason(r, kind)));
}

// Writes the file whole or not at all; a failure is shown, never passed over.
bool saveImage(QWidget *window, const QString &path, const QByteArray &image)
{
    // On failure, targetChanged tells whether the earlier file of that name was already touched,
    // which picks the wording of the warning.
    const CfgFiles::Result r = CfgFiles::writeFileAtomically(path, image);
    if (r.ok())
        return true;
    // Only a file written over in place (its folder lets no new file be made) can be left cut.
    const QString text = r.targetChanged ? Zerno_bootloader::tr("The file %1 could not be saved.\n%2\n"
                                                                "The file may now be incomplete.")
                                         : Zerno_bootloader::tr("The file %1 could not be saved.\n%2\n"
                                                                "Any earlier file of that name was left as it was.");
    // An empty detail from the writer is replaced by a generic sentence, so the box never shows a
    // blank reason.
    QMessageBox::warning(window, Zerno_bootloader::tr("Save File"),
                         text.arg(QDir::toNativeSeparators(path),
                                  r.detail.isEmpty() ? Zerno_bootloader::tr("Not every byte could be written.") : r.detail));
    return false;
}

// "the device on time" / "the streams transition time"; both joined with "and".
QString timerNames(const QList<int> &timers)
{
    // Timer 0 is named as the device on time, any other value as the streams transition time; {0,
    // 1} gives "the device on time and the streams transition time", one entry its name alone, an
    // empty list an empty string.
    QStringList names;
    for (int t : timers)
        names << (t == 0 ? Zerno_bootloader::tr("the device on time") : Zerno_bootloader::tr("the streams transition time"));
    return names.size() == 2 ? Zerno_bootloader::tr("%1 and %2").arg(names.at(0), names.at(1)) : names.value(0);
}

// The log line that ends a load or a save.
QString fileOutcome(bool loading, bool ok, const QString &path)
{
    // loading picks the verb pair (Loaded / Could not load, Saved / Could not save); the path is
    // shown with native separators.
    const QString name = QDir::toNativeSeparators(path);
    if (loading)
        return ok ? Zerno_bootloader::tr("Loaded %1").arg(name) : Zerno_bootloader::tr("Could not load %1").arg(name);
    return ok ? Zerno_bootloader::tr("Saved %1").arg(name) : Zerno_bootloader::tr("Could not save %1").arg(name);
}

} // namespace

void Zerno_bootloader::slotSaveAll(bool)
{
    // The dialog proposes "Orvel_Cfg"; an empty answer ends the command with nothing logged.
    const QString path = askSaveName(this, QStringLiteral("Orvel_Cfg"), FileKind::WholeSet);
    if (path.isEmpty())
        return;
    // The result is not needed here: the save has already logged its outcome and shown any
    // warning.
    saveWholeSetFile(path);
}

bool Zerno_bootloader::saveWholeSetFile(const QString &path)
{
    // A file holds the timers too: one nobody read, loaded or entered is read first; one
    // the Orvel does not tell is saved as a placeholder only when the user agrees.
    readTimers(true);
    QList<int> unknown;
    // Collects the timers still not known after that read; these decide whether the user is asked.
    for (const ConfigSession::Timer t : {CfgOrigins::DeviceOnTime, CfgOrigins::StreamOnTime})
        if (!session->timerKnown(t))
            unknown << t;
    if (!unknown.isEmpty()) {
        const QString names = timerNames(unknown);
        // Cancel is the default button, so Enter alone does not save placeholders.
        const auto answer = QMessageBox::question(
            this, tr("Save File"),
            (unknown.size() == 1 ? tr("The Orvel did not tell %1, so it is not known. Save 0.0 s in its place?")
                                 : tr("The Orvel did not tell %1, so they are not known. Save 0.0 s in their place?"))
                .arg(names),
            QMessageBox::Save | QMessageBox::Cancel, QMessageBox::Cancel);
        // Anything but Save, closing the box included, leaves the file untouched and names the
        // unknown timers in the log.
        if (answer != QMessageBox::Save) {
            ui->txt->append(tr("Nothing was saved; not known: %1").arg(names));
            return false;
        }
    }
    // The file holds the document's whole image and the session's current value of each timer.
    CfgFiles::WholeSet content;
    content.set = document->image();
    content.deviceOnTime = session->timer(CfgOrigins::DeviceOnTime);
    content.streamOnTime = session->timer(CfgOrigins::StreamOnTime);
    const bool saved = saveImage(this, path, CfgFiles::encodeWholeSet(content));
    // The set is marked as saved to path only after the file was written whole.
    if (saved)
        session->markAllSaved(path);
    // With a placeholder saved, the log names which timers stand at 0.0 s in place of the plain
    // outcome line.
    if (saved && !unknown.isEmpty())
        ui->txt->append(tr("Saved %1 with 0.0 s in place of %2, which the Orvel did not tell")
                            .arg(QDir::toNativeSeparators(path), timerNames(unknown)));
    else
        ui->txt->append(fileOutcome(false, saved, path));
    return saved;
}

void Zerno_bootloader::slotCfgSave(bool)
{
    // The proposed name numbers the current configuration from 1 in two digits: current() 0 gives
    // "Orvel_SingleCfg01", 11 gives "Orvel_SingleCfg12".
    const QString startName = QStringLiteral("Orvel_SingleCfg%1").arg(document->current() + 1, 2, 10, QLatin1Char('0'));
    const QString path = askSaveName(this, startName, FileKind::Single);
    if (path.isEmpty())
        return;
    // Only the current record's image is encoded; no timers go into a single file.
    const bool saved = saveImage(this, path, CfgFiles::encodeSingle(document->recordImage(document->current())));
    // Only that one configuration is marked as saved to path.
    if (saved)
        session->markSaved(document->current(), path);
    ui->txt->append(fileOutcome(false, saved, path));
}

void Zerno_bootloader::slotLoadAll(bool)
{
    const QString path = askLoadName(this, FileKind::WholeSet);
    if (path.isEmpty())
        return;
    loadWholeSetFile(path);
}

bool Zerno_bootloader::loadWholeSetFile(const QString &path)
{
    CfgFiles::WholeSet content;
    // On a failed read the warning and the log line come before any change, and false tells the
    // caller the file was refused.
    const CfgFiles::Result r = CfgFiles::readWholeSetFile(path, &content);
    if (!r.ok()) {
        warnLoadRefused(this, path, r, FileKind::WholeSet);
        ui->txt->append(fileOutcome(true, false, path));
        return false;
    }
    // The load is handed to the session as one replacement: where it came from, the undo step's
    // text, the change itself, the file's timers and the log lines to add.
    ConfigSession::Replacement load;
    load.source = ConfigSession::Source::File;
    load.path = path;
    load.stepText = EditHistory::loadText(path);
    // content and path are captured by reference, so these functions are only valid while this
    // call is still running.
    load.change = [this, &content] {
        document->setImage(content.set);
        // The count of records the change replaced: the whole set.
        return int(CfgSet::kRecords);
    };
    load.hasTimers = content.hasTimers;
    load.timers[CfgOrigins::DeviceOnTime] = content.deviceOnTime;
    load.timers[CfgOrigins::StreamOnTime] = content.streamOnTime;
    // What the file's timers are compared with: the timers shown, or nothing when not known.
    const bool knownBefore[2] = {session->timerKnown(CfgOrigins::DeviceOnTime), session->timerKnown(CfgOrigins::StreamOnTime)};
    load.logLines = [this, &content, &path, &knownBefore](int) {
        QStringList lines;
        if (content.hasTimers) {
            // What each timer did: sent where it changed, nothing where it was shown already.
            QStringList sentUnknown;
            QStringList sent;
            QStringList refused;
            QStringList unchanged;
            for (const ConfigSession::Timer t : {CfgOrigins::DeviceOnTime, CfgOrigins::StreamOnTime}) {
                const QString text = GlobalTimers::valueText(t, session->timer(t));
                const ConfigSession::TimerSend send = session->lastSend(t);
                // A timer sent while not known before goes to its own line; otherwise it is filed
                // as sent, refused, or, for any other outcome, unchanged. E.g. device on time sent
                // while unknown, transition time unchanged, gives two lines.
                if (send == ConfigSession::TimerSend::Sent && !knownBefore[t])
                    sentUnknown << text;
                else
                    (send == ConfigSession::TimerSend::Sent ? sent : send == ConfigSession::TimerSend::Refused ? refused : unchanged)
                        << text;
            }
            if (!sentUnknown.isEmpty())
                lines << tr("The Orvel's timers are not known; sent the file's: %1").arg(sentUnknown.join(QStringLiteral(", ")));
            if (!sent.isEmpty())
                lines << tr("Sent the file's timers to the Orvel: %1").arg(sent.join(QStringLiteral(", ")));
            if (!refused.isEmpty())
                lines << tr("The Orvel did not take the file's timers: %1").arg(refused.join(QStringLiteral(", ")));
            if (!unchanged.isEmpty())
                lines << tr("The file's timers equal those shown, nothing was sent for them: %1")
                             .arg(unchanged.join(QStringLiteral(", ")));
        } else {
            // A file without timers leaves both timers as they were and says so.
            lines << tr("The file holds no timer values; the timers were left as they were");
        }
        // The outcome line comes after the timer lines.
        lines << fileOutcome(true, true, path);
        return lines;
    };
    session->replaceRecords(load);
    // Values no editor allows are kept as loaded, and named.
    CfgProblems::log(ui->txt, CfgCheck::setProblems(content.set));
    return true;
}

void Zerno_bootloader::slotCfgLoad(bool)
{
    const QString path = askLoadName(this, FileKind::Single);
    if (path.isEmpty())
        return;
    loadSingleFile(path);
}

bool Zerno_bootloader::loadSingleFile(const QString &path)
{
    QByteArray record;
    const CfgFiles::Result r = CfgFiles::readSingleFile(path, &record);
    if (!r.ok()) {
        warnLoadRefused(this, path, r, FileKind::Single);
        ui->txt->append(fileOutcome(true, false, path));
        return false;
    }
    ConfigSession::Replacement load;
    // The replacement starts at the current configuration and covers that one record only.
    load.first = document->current();
    load.source = ConfigSession::Source::File;
    load.path = path;
    load.stepText = EditHistory::loadText(path);
    load.change = [this, &record] {
        document->setRecordImage(document->current(), record);
        return 1;
    };
    // A single file has no timers, so the outcome line is the only log line.
    load.logLines = [&path](int) { return QStringList{fileOutcome(true, true, path)}; };
    session->replaceRecords(load);
    // Only the loaded record is checked: one record from the current index.
    CfgProblems::log(ui->txt, CfgCheck::setProblems(document->image(), document->current(), 1));
    return true;
}
