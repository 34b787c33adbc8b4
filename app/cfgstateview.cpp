/*
 * Keeps the window's picture of where each configuration came from in step with the configuration
 * session. It shows a source label for the current configuration, a strip of marks for each
 * configuration, an accessible description and a selector tooltip built from the same sentences,
 * and a marker at the end of the window title. refresh recomputes all of these from the document's
 * origins and touches a widget only where its text differs. It runs at construction and on every
 * cell change in the stream and patch tables. An event filter puts the title marker back whenever
 * the title is rewritten. The remaining methods word the warnings shown before a Set that would
 * send defaults and before a close that would leave something off the Orvel.
 */
#include "app/cfgstateview.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QMap>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include "app/configsession.h"
#include "app/configurationstrip.h"
#include "app/middleelide.h"
#include "app/zerno_bootloader.h"
#include "config/cfgdocument.h"
#include "ui_zerno_bootloader.h"

namespace {
const QString kMarker = QStringLiteral(" *");
} // namespace

CfgStateView::CfgStateView(QMainWindow *w, Ui::Zerno_bootloaderClass *form, const ConfigSession *configSession,
                           QTableWidget *streamTable, QTableWidget *patchTable)
    : QObject(w), window(w), ui(form), session(configSession)
{
    // The source label has a row of its own under the configuration bar, across its
    // width; only a file name in it may be cut, never what it says of the Orvel.
    sourceLabel = new QLabel(ui->centralWidget);
    sourceLabel->setObjectName(QStringLiteral("configurationSourceLabel"));
    ui->gridLayout_4->addWidget(sourceLabel, 3, 0, 1, ui->gridLayout_4->columnCount());
    sourceElide = MiddleElide::apply(sourceLabel, 0);

    strip = new ConfigurationStrip(ui->centralWidget);
    strip->setObjectName(QStringLiteral("configurationStrip"));
    strip->setAccessibleName(Zerno_bootloader::tr("Configurations"));
    // The strip counts configurations from 0; its tooltips, like the selector, count from 1.
    strip->setTipSource([this](int n) {
        return Zerno_bootloader::tr("Configuration %1: %2").arg(n + 1).arg(session->sourceText(n));
    });
    // Beside the selector and Get, over both rows of the bar: two rows of eight where
    // one row of sixteen does not fit.
    ui->gridLayout_4->addWidget(strip, 1, 1, 2, 2);
    // The spin box is 1-based, so choosing cell 0 selects configuration 1.
    connect(strip, &ConfigurationStrip::chosen, ui->spinBoxCurrentCfg, [this](int n) {
        ui->spinBoxCurrentCfg->setValue(n + 1);
    });

    // Either table may be absent; only the ones given are watched.
    for (QTableWidget *table : {streamTable, patchTable})
        if (table)
            connect(table, &QTableWidget::cellChanged, this, &CfgStateView::refresh);

    // The filter has to be in place before refresh first sets the marker, so that later title
    // changes keep it.
    window->installEventFilter(this);
    refresh();
}

const CfgOrigins &CfgStateView::origins() const
{
    return session->document()->origins();
}

bool CfgStateView::hasChanges() const
{
    return session->hasChanges();
}

void CfgStateView::refresh()
{
    const int n = session->document()->current();
    const QString text = session->sourceText(n);
    // The label, its tooltip and what may be elided change only when the wording does, which
    // avoids relayouts on every cell edit.
    if (sourceLabel->text() != text) {
        sourceLabel->setText(text);
        const QString file = origins().origin(n).file;
        sourceLabel->setToolTip(file.isEmpty() ? QString() : QDir::toNativeSeparators(file));
        // The file name the text names, the only part of it that may be cut.
        QString cuttable;
        // The file that holds the configuration as it is comes first, then the file it came from;
        // only a name that actually appears in the text is handed to the elider.
        for (const QString &path : {origins().fileOf(n), file}) {
            const QString name = QFileInfo(path).fileName();
            if (!name.isEmpty() && text.contains(name)) {
                cuttable = name;
                break;
            }
        }
        sourceElide->cutOnly(cuttable);
    }
    // The strip's marks, and the same as a sentence on the selector.
    QList<ConfigurationStrip::Mark> marks(CfgSet::kRecords, ConfigurationStrip::Mark::None);
    // Only configurations that still need sending get a mark; every other cell stays None.
    for (int m : origins().toSend()) {
        switch (origins().orvelState(m)) {
        case CfgOrigins::OnOrvel::NotKnown:
            marks[m] = ConfigurationStrip::Mark::NotKnown;
            break;
        case CfgOrigins::OnOrvel::NotTakenUp:
            marks[m] = ConfigurationStrip::Mark::NotTakenUp;
            break;
        case CfgOrigins::OnOrvel::Differs:
        case CfgOrigins::OnOrvel::Same:
            marks[m] = ConfigurationStrip::Mark::Differs;
            break;
        }
    }
    strip->setState(n, marks);
    // The same sentences serve the strip's accessible description and the selector's tooltip; both
    // are set only when the text changes.
    const QString offText = orvelStateSentences().join(QLatin1Char(' '));
    if (strip->accessibleDescription() != offText) {
        strip->setAccessibleDescription(offText);
        ui->spinBoxCurrentCfg->setToolTip(offText);
    }

    QString wanted;
    // The marker is empty while nothing is off the Orvel, so the title is left bare.
    if (hasChanges()) {
        wanted = kMarker;
        if (!origins().inOrvelState(CfgOrigins::OnOrvel::NotTakenUp).isEmpty())
            wanted += QLatin1Char(' ') + Zerno_bootloader::tr("(not taken up)");
    }
    if (wanted != marker) {
        marker = wanted;
        applyTitleMarker();
    }
}

// Removes the marker that was last appended before appending the current one, so repeated calls
// never stack markers. For example, "Title *" with a new marker of " * (not taken up)" becomes
// "Title * (not taken up)". A title set elsewhere no longer ends with the old marker, so nothing
// is chopped from it.
void CfgStateView::applyTitleMarker()
{
    QString title = window->windowTitle();
    if (!markerShown.isEmpty() && title.endsWith(markerShown))
        title.chop(markerShown.size());
    title += marker;
    markerShown = marker;
    // Setting the title raises WindowTitleChange and calls this again through the filter. On that
    // second pass the title comes out unchanged, so the comparison ends the loop.
    if (title != window->windowTitle())
        window->setWindowTitle(title);
}

bool CfgStateView::eventFilter(QObject *watched, QEvent *event)
{
    // Whoever sets the title later (the window cycle does) gets the marker added.
    if (watched == window && event->type() == QEvent::WindowTitleChange)
        applyTitleMarker();
    return QObject::eventFilter(watched, event);
}

bool CfgStateView::confirmSet()
{
    // With no configuration still holding defaults, Set goes ahead without a question.
    const QList<int> defaults = origins().defaultConfigurations();
    if (defaults.isEmpty())
        return true;
    const QString numbers = CfgOrigins::numberRanges(defaults);
    const QString text = defaults.size() == 1
        ? Zerno_bootloader::tr("Configuration %1 holds the program's defaults, not data read from the Orvel or a file. "
                               "Sending writes these defaults over what the Orvel holds.")
              .arg(numbers)
        : Zerno_bootloader::tr("Configurations %1 hold the program's defaults, not data read from the Orvel or a file. "
                               "Sending writes these defaults over what the Orvel holds.")
              .arg(numbers);
    QMessageBox box(QMessageBox::Warning, Zerno_bootloader::tr("Configuration Set"), text, QMessageBox::NoButton, window);
    QPushButton *send = box.addButton(Zerno_bootloader::tr("Send all"), QMessageBox::AcceptRole);
    QPushButton *cancel = box.addButton(Zerno_bootloader::tr("Cancel"), QMessageBox::RejectRole);
    // Cancel is both the default and the Escape button, so only a click on Send all returns true.
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == send;
}

QString CfgStateView::numbersInWords(const QList<int> &indices)
{
    // Turns the comma list into a sentence: "1-3, 7, 9" splits into three parts and becomes "1-3,
    // 7 and 9". An empty list splits into one empty part, so the result is an empty string.
    QStringList parts = CfgOrigins::numberRanges(indices).split(QStringLiteral(", "));
    if (parts.size() < 2)
        return parts.value(0);
    const QString last = parts.takeLast();
    return Zerno_bootloader::tr("%1 and %2").arg(parts.join(QStringLiteral(", ")), last);
}

QString CfgStateView::notOnOrvelSentence(const QList<int> &indices)
{
    if (indices.isEmpty())
        return QString();
    // The wording is chosen by how many indices there are, not by how many ranges they form.
    return (indices.size() == 1 ? Zerno_bootloader::tr("Configuration %1 is not on the Orvel.")
                                : Zerno_bootloader::tr("Configurations %1 are not on the Orvel."))
        .arg(numbersInWords(indices));
}

bool CfgStateView::somethingOnlyHere() const
{
    // A configuration off the Orvel that some file still holds counts as kept; so does a timer
    // that is on the Orvel or in a file.
    for (int n : origins().notOnOrvel())
        if (!origins().inFile(n))
            return true;
    for (const auto t : {CfgOrigins::DeviceOnTime, CfgOrigins::StreamOnTime})
        if (!origins().timerOnOrvel(t) && !origins().timerInFile(t))
            return true;
    return false;
}

QStringList CfgStateView::orvelStateSentences() const
{
    QStringList lines;
    // Configurations in the Differs state are worded as "not on the Orvel".
    const QString differ = notOnOrvelSentence(origins().inOrvelState(CfgOrigins::OnOrvel::Differs));
    if (!differ.isEmpty())
        lines << differ;
    const QList<int> notKnown = origins().inOrvelState(CfgOrigins::OnOrvel::NotKnown);
    if (notKnown.size() == 1)
        lines << Zerno_bootloader::tr("Configuration %1 was not read from the Orvel in this run; what the Orvel holds there is not known.")
                     .arg(numbersInWords(notKnown));
    else if (!notKnown.isEmpty())
        lines << Zerno_bootloader::tr("Configurations %1 were not read from the Orvel in this run; what the Orvel holds there is not known.")
                     .arg(numbersInWords(notKnown));
    const QList<int> notTakenUp = origins().inOrvelState(CfgOrigins::OnOrvel::NotTakenUp);
    if (notTakenUp.size() == 1)
        lines << Zerno_bootloader::tr("Configuration %1 is stored on the Orvel, but the Orvel did not take it up.")
                     .arg(numbersInWords(notTakenUp));
    else if (!notTakenUp.isEmpty())
        lines << Zerno_bootloader::tr("Configurations %1 are stored on the Orvel, but the Orvel did not take them up.")
                     .arg(numbersInWords(notTakenUp));
    return lines;
}

QString CfgStateView::closeQuestionText() const
{
    QStringList lines = orvelStateSentences();
    // Each flag is true when that timer is not on the Orvel; when both are true they share one
    // sentence.
    const bool deviceOn = !origins().timerOnOrvel(CfgOrigins::DeviceOnTime);
    const bool transition = !origins().timerOnOrvel(CfgOrigins::StreamOnTime);
    if (deviceOn && transition)
        lines << Zerno_bootloader::tr("Neither timer is on the Orvel as shown.");
    else if (deviceOn)
        lines << Zerno_bootloader::tr("The device on time is not on the Orvel as shown.");
    else if (transition)
        lines << Zerno_bootloader::tr("The streams transition time is not on the Orvel as shown.");
    return lines.join(QLatin1Char(' '));
}

QString CfgStateView::closeQuestionDetails() const
{
    // A file keeps safe only what it holds as shown.
    QMap<QString, QList<int>> kept;
    QList<int> nowhere;
    for (int n : origins().notOnOrvel()) {
        if (origins().inFile(n))
            kept[QDir::toNativeSeparators(origins().fileOf(n))] << n;
        else
            nowhere << n;
    }
    QStringList lines;
    for (auto it = kept.cbegin(); it != kept.cend(); ++it)
        lines << (it.value().size() == 1 ? Zerno_bootloader::tr("Configuration %1 is saved in %2.")
                                         : Zerno_bootloader::tr("Configurations %1 are saved in %2."))
                     .arg(numbersInWords(it.value()), it.key());
    if (nowhere.size() == 1)
        lines << Zerno_bootloader::tr("Configuration %1 is in no file: Discard loses it.").arg(numbersInWords(nowhere));
    else if (!nowhere.isEmpty())
        lines << Zerno_bootloader::tr("Configurations %1 are in no file: Discard loses them.").arg(numbersInWords(nowhere));
    // Timers are named here only when neither the Orvel nor a file holds them.
    for (const auto t : {CfgOrigins::DeviceOnTime, CfgOrigins::StreamOnTime})
        if (!origins().timerOnOrvel(t) && !origins().timerInFile(t))
            lines << (t == CfgOrigins::DeviceOnTime
                          ? Zerno_bootloader::tr("The device on time is in no file: Discard loses it.")
                          : Zerno_bootloader::tr("The streams transition time is in no file: Discard loses it."));
    return lines.join(QLatin1Char('\n'));
}

CfgStateView::CloseAnswer CfgStateView::askBeforeClose()
{
    QMessageBox box(QMessageBox::Warning, Zerno_bootloader::tr("Unsent changes"), closeQuestionText(),
                    QMessageBox::NoButton, window);
    box.setInformativeText(closeQuestionDetails());
    QPushButton *send = box.addButton(Zerno_bootloader::tr("Send to the Orvel"), QMessageBox::AcceptRole);
    QPushButton *save = box.addButton(Zerno_bootloader::tr("Save to file..."), QMessageBox::AcceptRole);
    QPushButton *discard = box.addButton(Zerno_bootloader::tr("Discard"), QMessageBox::DestructiveRole);
    QPushButton *cancel = box.addButton(Zerno_bootloader::tr("Cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    // Any way of closing the box other than Send, Save or Discard, including Escape, ends up as
    // Cancel.
    const QAbstractButton *clicked = box.clickedButton();
    if (clicked == send)
        return CloseAnswer::Send;
    if (clicked == save)
        return CloseAnswer::Save;
    if (clicked == discard)
        return CloseAnswer::Discard;
    return CloseAnswer::Cancel;
}
