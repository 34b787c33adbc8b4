// Several Orvels on one computer: the window lists the attached units, talks to the one
// chosen, and asks which one a device command is for while several are attached and none
// is chosen. Each unit keeps its own configurations, undo history and on-Orvel state in
// the rig; choosing another unit rebuilds the window over that unit's session.
#include "app/zerno_bootloader.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QInputDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <memory>

#include "app/configsession.h"
#include "app/devicestatus.h"
#include "app/firmwarerun.h"
#include "app/unitrig.h"
#include "app/windowcycle.h"
#include "config/cfgdocument.h"
#include "config/cfgorigins.h"
#include "config/cfgset.h"
#include "device/mythread.h"
#include "device/usbtalix.h"
#include "session/orvelsession.h"
#include "ui_zerno_bootloader.h"

// Called with the rig, or with null; if a unit is already chosen, the link is narrowed to that
// serial before anything is listed. The selector and menu entries are built on the first call
// only, and every call ends by refreshing the unit list.
void Zerno_bootloader::setUnits(UnitRig *units)
{
    rig = units;
    // Empty when there is no rig or when no unit has been chosen yet; in that case the link is
    // left as it is.
    const QByteArray serial = rig ? rig->chosen() : QByteArray();
    if (!serial.isEmpty()) {
        // Only this unit is opened from now on; the next transfer's opening search finds it.
        device->SetSerialFilter(serial);
        device->Close();
        deviceStatus->setChosenUnit(serial, rig->firmware(serial));
    }
    if (!unitSelector)
        buildUnitSelector();
    followAttachedUnits();
}

void Zerno_bootloader::buildUnitSelector()
{
    unitSelector = new QComboBox(this);
    unitSelector->setObjectName(QStringLiteral("unitSelector"));
    unitSelector->setAccessibleName(tr("Orvel unit"));
    unitSelector->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    unitSelector->hide();
    statusBar()->addPermanentWidget(unitSelector);
    // activated fires only on a user's pick, so the setCurrentIndex calls in showUnits never come
    // back here. The "Choose an Orvel..." placeholder and units that cannot be opened carry empty
    // data and are ignored.
    connect(unitSelector, &QComboBox::activated, this, [this](int index) {
        const QByteArray serial = unitSelector->itemData(index).toByteArray();
        if (!serial.isEmpty())
            chooseUnit(serial);
    });

    // Device > Orvel unit: the same list, built when the menu opens.
    if (auto *menuDevice = findChild<QMenu *>(QStringLiteral("menuDevice"))) {
        menuDevice->addSeparator();
        unitMenu = menuDevice->addMenu(tr("Orvel unit"));
        unitMenu->setObjectName(QStringLiteral("menuUnits"));
        // The submenu is refilled each time it opens, so it shows the attached units as they are
        // then.
        connect(unitMenu, &QMenu::aboutToShow, this, &Zerno_bootloader::showUnits);
        sendToAllAction = menuDevice->addAction(tr("Send to all units..."));
        sendToAllAction->setObjectName(QStringLiteral("actionSendToAllUnits"));
        sendToAllAction->setEnabled(false);
        connect(sendToAllAction, &QAction::triggered, this, &Zerno_bootloader::sendToAllUnits);
    }
    // Edit > Copy from another Orvel: one undo step on this unit's set.
    if (auto *menuEdit = findChild<QMenu *>(QStringLiteral("menuEdit"))) {
        menuEdit->addSeparator();
        copyFromUnitAction = menuEdit->addAction(tr("Copy from another Orvel..."));
        copyFromUnitAction->setObjectName(QStringLiteral("actionCopyFromUnit"));
        connect(copyFromUnitAction, &QAction::triggered, this, &Zerno_bootloader::copyFromUnit);
        // Opening Edit refreshes the enabled state of "Copy from another Orvel" from the rig's
        // other units.
        connect(menuEdit, &QMenu::aboutToShow, this, &Zerno_bootloader::showUnits);
    }
    // While several units are attached and one is chosen, each new log line names it. A
    // line is named once it stands (the next turn of the event loop), never while the log
    // is being written.
    loggedBlocks = ui->txt->document()->blockCount();
    connect(ui->txt->document(), &QTextDocument::blockCountChanged, this, [this] {
        // Several new blocks in one turn queue several calls; the first names them all, and the
        // later ones find no new blocks and return at once.
        QTimer::singleShot(0, this, &Zerno_bootloader::nameUnitInLog);
    });
    // Each attach or detach decides again whether the units need listing.
    connect(deviceStatus->presence(), &DevicePresence::stateChanged, this, &Zerno_bootloader::followAttachedUnits);
    connect(orvel, &OrvelSession::deviceChecked, this, [this](const DeviceVersion &firmware, const QByteArray &serial) {
        // Firmware is stored under the application serial, the same key that unitText and
        // setChosenUnit look it up by.
        if (rig)
            rig->noteFirmware(AttachedOrvel{serial}.applicationSerial(), firmware);
    });
}

// Listing costs a device job, so it runs only when more than one Orvel is present; otherwise the
// stored list is dropped and the views are refreshed without it.
void Zerno_bootloader::followAttachedUnits()
{
    if (deviceStatus->presence()->count() > 1) {
        listUnits();
        return;
    }
    // One or none: nothing to choose, nothing is sent to tell them apart.
    attachedUnits.clear();
    showUnits();
}

void Zerno_bootloader::listUnits(std::function<void()> then)
{
    // A firmware change owns the link until it ends; the list waits for the next change.
    if (firmwareRun && firmwareRun->isBusy()) {
        showUnits();
        return;
    }
    // Shared so the job can fill the list and the end handler can read it later; each lambda holds
    // its own reference.
    auto found = std::make_shared<QList<AttachedOrvel>>();
    // unitReady reads this flag to wait on a listing already under way instead of starting a
    // second one.
    listingUnits = true;
    const int job = orvel->start(JobKind::ListUnits, [found](JobContext &context) {
        *found = context.device().ListAttached();
        JobResult result;
        result.kind = JobKind::ListUnits;
        return result;
    });
    // Runs when the job ends; the new list is stored before showUnits and before then, so both see
    // it.
    jobEnds.insert(job, [this, found, then](const JobResult &) {
        listingUnits = false;
        attachedUnits = *found;
        showUnits();
        if (then)
            then();
    });
}

// Builds one line per unit from parts joined by " · ", e.g. the Orvel text, then "application",
// then "firmware …" when the rig knows its firmware; a busy unit gives just the Orvel text and
// "busy in another program".
QString Zerno_bootloader::unitText(const AttachedOrvel &unit) const
{
    QStringList parts;
    parts << (unit.serial.isEmpty() ? tr("Orvel without a serial number") : DeviceStatus::orvelText(unit.serial));
    if (!unit.canOpen()) {
        parts << (unit.problem == OpenProblem::Busy ? tr("busy in another program") : tr("cannot be opened"));
    } else if (unit.mode == AttachedOrvel::Mode::Bootloader) {
        parts << tr("bootloader");
    } else {
        parts << tr("application");
        const auto firmware = rig ? rig->firmware(unit.applicationSerial()) : std::nullopt;
        if (firmware)
            parts << tr("firmware %1").arg(firmwareText(*firmware));
    }
    return parts.join(QStringLiteral(" · "));
}

void Zerno_bootloader::showUnits()
{
    const QByteArray chosen = rig ? rig->chosen() : QByteArray();
    const int count = deviceStatus->presence()->count();
    // The status bar's selector: while there is a choice to make or one was made.
    if (unitSelector) {
        unitSelector->clear();
        if (chosen.isEmpty() && count > 1)
            unitSelector->addItem(tr("Choose an Orvel..."), QByteArray());
        for (const AttachedOrvel &unit : std::as_const(attachedUnits))
            unitSelector->addItem(unitText(unit), unit.canOpen() ? unit.applicationSerial() : QByteArray());
        if (!chosen.isEmpty()) {
            int index = unitSelector->findData(chosen);
            // A chosen unit that is not in the list is appended at the end and selected there.
            if (index < 0) {
                // The unit shown is not attached now: it stays the window's, named as such.
                unitSelector->addItem(tr("%1 · not attached").arg(DeviceStatus::orvelText(chosen)), chosen);
                index = unitSelector->count() - 1;
            }
            unitSelector->setCurrentIndex(index);
        }
        // Hidden with a single unit and no choice made.
        unitSelector->setVisible(count > 1 || !chosen.isEmpty());
    }
    if (copyFromUnitAction)
        copyFromUnitAction->setEnabled(rig && !rig->otherUnits().isEmpty());
    if (sendToAllAction) {
        int writable = 0;
        // Only units that can be opened and are in application mode count; Send to all needs at
        // least two of them.
        for (const AttachedOrvel &unit : std::as_const(attachedUnits))
            writable += unit.canOpen() && unit.mode == AttachedOrvel::Mode::Application ? 1 : 0;
        sendToAllAction->setEnabled(writable > 1);
    }
    if (unitMenu) {
        unitMenu->clear();
        // The group makes the checks exclusive, so only the chosen unit's entry is checked.
        auto *group = new QActionGroup(unitMenu);
        if (attachedUnits.isEmpty()) {
            // With no list (one Orvel or none), the menu holds a single disabled line: the status
            // label's text, or "No Orvel attached".
            QAction *only = unitMenu->addAction(count == 0 ? tr("No Orvel attached") : deviceStatus->label()->text());
            only->setEnabled(false);
        }
        for (const AttachedOrvel &unit : std::as_const(attachedUnits)) {
            QAction *a = unitMenu->addAction(unitText(unit));
            const QByteArray serial = unit.applicationSerial();
            a->setCheckable(true);
            a->setChecked(!chosen.isEmpty() && serial == chosen);
            a->setEnabled(unit.canOpen() && !serial.isEmpty());
            group->addAction(a);
            connect(a, &QAction::triggered, this, [this, serial] { chooseUnit(serial); });
        }
    }
}

// True only with a rig, no unit chosen, and more than one Orvel present.
bool Zerno_bootloader::unitChoicePending() const
{
    return rig && rig->chosen().isEmpty() && deviceStatus->presence()->count() > 1;
}

// Returns whether a device command may go ahead: at once when no choice is pending, otherwise
// after the user picks a unit in a dialog.
bool Zerno_bootloader::unitReady()
{
    if (!unitChoicePending())
        return true;
    // The units are listed first (a short job: each one opened briefly).
    if (listingUnits || attachedUnits.isEmpty()) {
        if (!listingUnits)
            listUnits();
        // Blocks until the listing job ends, so attachedUnits is filled before the dialog is
        // built.
        waitForJobs();
    }
    QStringList items;
    QList<QByteArray> serials;
    for (const AttachedOrvel &unit : std::as_const(attachedUnits)) {
        // items and serials are filled together, so an index into one is valid for the other.
        if (!unit.canOpen() || unit.serial.isEmpty())
            continue;
        items << unitText(unit);
        serials << unit.applicationSerial();
    }
    if (items.isEmpty()) {
        QMessageBox::warning(this, tr("Orvel unit"), tr("Several Orvels are attached, but none can be opened."));
        return false;
    }
    bool ok = false;
    const QString item = QInputDialog::getItem(this, tr("Orvel unit"),
                                               tr("Several Orvels are attached. Which one is the command for?"), items,
                                               0, false, &ok);
    const int index = int(items.indexOf(item));
    if (!ok || index < 0)
        return false;
    chooseUnit(serials.at(index));
    // chooseUnit can refuse while a command runs, so success is judged by what the rig now has
    // chosen.
    return rig->chosen() == serials.at(index);
}

void Zerno_bootloader::chooseUnit(const QByteArray &serial)
{
    if (!rig || serial.isEmpty() || serial == rig->chosen())
        return;
    // Switching is refused while a job or firmware change runs. showUnits puts the selector back
    // on the unit still in use.
    if (orvel->busy() || (firmwareRun && firmwareRun->isBusy())) {
        statusBar()->showMessage(tr("Wait until the running command has ended."), 5000);
        showUnits();
        return;
    }
    // On the first choice no rebuild is needed: the link is narrowed, the title is set and the log
    // says which unit is in use.
    if (rig->chosen().isEmpty()) {
        // The set edited so far becomes this unit's; the window stays as it is.
        rig->choose(serial);
        device->SetSerialFilter(serial);
        device->Close();
        deviceStatus->setChosenUnit(serial, rig->firmware(serial));
        setWindowTitle(rig->title());
        ui->txt->append(tr("This window now works with %1.").arg(DeviceStatus::orvelText(serial)));
        showUnits();
        return;
    }
    // Another unit's set: the window is rebuilt over its session, in the same place, and
    // the log goes on.
    const QString log = ui->txt->toHtml();
    // The poller is stopped and waited for before the event loop exits, so it no longer runs while
    // the window is rebuilt.
    poller->stop_work();
    poller->terminate();
    poller->wait();
    rig->choose(serial)->keepLog(log);
    // The exit code tells the caller to rebuild the window for the unit just chosen.
    QCoreApplication::exit(WindowCycle::RestartUnit);
}

// Returns true when closing may go on; it asks only when other units hold edits that are not on
// them.
bool Zerno_bootloader::otherUnitsMayClose()
{
    if (!rig || !isVisible())
        return true;
    const QList<UnitRig::Pending> pending = rig->othersPending();
    if (pending.isEmpty())
        return true;
    QStringList lines;
    for (const UnitRig::Pending &p : pending) {
        const QString unit = DeviceStatus::orvelText(p.serial);
        const QString numbers = CfgOrigins::numberRanges(p.configurations);
        // One line per unit names its unsent configurations, singular or plural; another line is
        // added when its timers are unsent, so a unit with only timers gets just that line.
        if (p.configurations.size() == 1)
            lines << tr("%1: configuration %2 is not on it as shown.").arg(unit, numbers);
        else if (!p.configurations.isEmpty())
            lines << tr("%1: configurations %2 are not on it as shown.").arg(unit, numbers);
        if (p.timers)
            lines << tr("%1: the timers are not on it as shown.").arg(unit);
    }
    QMessageBox box(QMessageBox::Warning, tr("Unsent changes"),
                    tr("Other Orvels have edits that are not on them:") + QLatin1Char('\n') + lines.join(QLatin1Char('\n')),
                    QMessageBox::NoButton, this);
    QPushButton *discard = box.addButton(tr("Discard"), QMessageBox::DestructiveRole);
    QPushButton *cancel = box.addButton(tr("Cancel"), QMessageBox::RejectRole);
    // Cancel is both the default and the escape button, so Enter or Esc keeps the edits; only
    // Discard returns true.
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == discard;
}

void Zerno_bootloader::copyFromUnit()
{
    const QList<QByteArray> others = rig ? rig->otherUnits() : QList<QByteArray>();
    if (others.isEmpty())
        return;
    const int current = document->current();
    QStringList items;
    struct Choice
    {
        QByteArray serial;
        bool all = false;
    };
    // Two choices per other unit, in the same order as items: its current configuration, then all
    // of its configurations.
    QList<Choice> choices;
    for (const QByteArray &serial : others) {
        const QString unit = DeviceStatus::orvelText(serial);
        // current is zero-based and shown one-based: with current 2 the item reads "configuration
        // 3".
        items << tr("%1: configuration %2").arg(unit).arg(current + 1) << tr("%1: all configurations").arg(unit);
        choices << Choice{serial, false} << Choice{serial, true};
    }
    bool ok = false;
    const QString item = QInputDialog::getItem(this, tr("Orvel unit"),
                                               tr("What is copied into this Orvel's set (one undo step):"), items, 0,
                                               false, &ok);
    const int index = int(items.indexOf(item));
    if (!ok || index < 0)
        return;
    const Choice choice = choices.at(index);
    const QByteArray from = rig->session(choice.serial)->document()->image();
    const QString unit = DeviceStatus::orvelText(choice.serial);
    ConfigSession::Replacement copy;
    // A full copy starts at record 0; a single copy replaces only the current record.
    copy.first = choice.all ? 0 : current;
    copy.source = ConfigSession::Source::Unit;
    copy.path = QString::fromLatin1(choice.serial);
    copy.stepText = choice.all ? tr("Copy all configurations from %1").arg(unit)
                               : tr("Copy configuration %1 from %2").arg(current + 1).arg(unit);
    copy.change = [this, &from, &choice, current] {
        if (choice.all) {
            document->setImage(from);
            // The lambda returns how many records changed: all of them for a full copy, otherwise
            // 1.
            return int(CfgSet::kRecords);
        }
        // One record is the kSize bytes starting at current * kSize in the other unit's image;
        // with current 2 that is the third record.
        document->setRecordImage(current, from.mid(current * CfgRecord::kSize, CfgRecord::kSize));
        return 1;
    };
    copy.logLines = [&copy](int) { return QStringList{copy.stepText}; };
    session->replaceRecords(copy);
}

void Zerno_bootloader::nameUnitInLog()
{
    QTextDocument *log = ui->txt->document();
    const int blocks = log->blockCount();
    const int from = loggedBlocks;
    // The count moves on even when the lines are not named, so lines written while one Orvel was
    // attached are never prefixed later.
    loggedBlocks = blocks;
    if (blocks <= from || !rig || rig->chosen().isEmpty() || deviceStatus->presence()->count() < 2)
        return;
    const QString prefix = QString::fromLatin1(rig->chosen()) + QStringLiteral(": ");
    for (int b = from; b < blocks; ++b) {
        const QTextBlock block = log->findBlockByNumber(b);
        // Empty lines and lines that already carry the prefix are left alone, so a line is never
        // named twice.
        if (!block.isValid() || block.text().isEmpty() || block.text().startsWith(prefix))
            continue;
        QTextCursor cursor(block);
        cursor.insertText(prefix);
    }
    // The count is read again after the edits so the next call starts after everything already
    // handled.
    loggedBlocks = log->blockCount();
}
