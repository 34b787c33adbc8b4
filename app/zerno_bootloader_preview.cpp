// "Preview with music...": a sound file instead of the Orvel. The live views show the
// music's spectrum and the DMX output the current configuration would give, under a
// banner, with play / pause, a position slider and the time; the poller stays stopped,
// so nothing is sent to the device while the preview runs.
#include "app/zerno_bootloader.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "app/previewplayer.h"
#include "config/cfgdocument.h"
#include "config/cfgset.h"
#include "device/mythread.h"
#include "session/orvelsession.h"
#include "ui_zerno_bootloader.h"
#include "views/renderdmxwidget.h"
#include "views/renderwidget.h"
#include "views/streamcolors.h"

// Holds the preview's controls for buildPreview, showPreviewTime, slotPreviewWithMusic and
// endPreview. Its pointers own nothing: each widget has a Qt parent, so deleting the struct in
// destroyPreview frees only the struct.
struct PreviewWidgets
{
    // The banner above a row of controls, placed just above the spectrum on the Streams tab and
    // shown only while a preview runs.
    QWidget *bar = nullptr;
    QLabel *banner = nullptr;
    // Sits on the FFT tab apart from the bar, so it is shown and hidden on its own.
    QLabel *dmxBanner = nullptr;
    QPushButton *playPause = nullptr;
    QCheckBox *loop = nullptr;
    QSlider *slider = nullptr;
    QLabel *time = nullptr;
    QPushButton *end = nullptr;
};

namespace {

// Whole seconds, with minutes unpadded and seconds as two digits: 125400 ms gives s = 125 and
// "2:05"; an hour and one minute gives "61:00".
QString clockText(qint64 ms)
{
    const qint64 s = ms / 1000;
    return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

// The label starts hidden; each caller decides when to show it.
QLabel *bannerLabel(QWidget *parent, const QString &name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setStyleSheet(QStringLiteral("QLabel { background: #fff3c4; color: #5a4500; padding: 3px; font-weight: bold; }"));
    // One line on every tab: the layout gives the banner no more height than its text's.
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    label->hide();
    return label;
}

// The output channels patched to streams in the current configuration, as marks of the
// DMX view: one per run of neighbouring channels of one stream ("S3 → 12-14").
QList<RenderDMXWidget::Mark> patchedOutputs(const CfgRecord &record)
{
    QList<RenderDMXWidget::Mark> marks;
    // k moves inside the loop, not in its header: by one past a channel patched to no stream, or
    // past a whole run. A run needs equal entry values, so neighbouring channels of different
    // streams make separate marks. For example, patch[11..13] all equal to 2 gives the mark {11,
    // 13} labelled "S3 → 12-14", with channels and stream counted from one.
    for (int k = 0; k < CfgRecord::kPatchEntries;) {
        const quint32 entry = record.patch[k];
        if (!PatchEntry::isStream(entry)) {
            ++k;
            continue;
        }
        int last = k;
        // The bound is tested first, so last + 1 never reads past the patch table.
        while (last + 1 < CfgRecord::kPatchEntries && record.patch[last + 1] == entry)
            ++last;
        const QString channels = last == k ? QString::number(k + 1) : QStringLiteral("%1-%2").arg(k + 1).arg(last + 1);
        marks << RenderDMXWidget::Mark{k, last, StreamColors::color(int(entry)),
                                       QStringLiteral("S%1 → %2").arg(entry + 1).arg(channels)};
        k = last + 1;
    }
    return marks;
}

} // namespace

// showPreviewTime and slotPreviewWithMusic use previewUi without checking it, so this must run
// before either. The player shares the document and the session's live frames with the views.
void Zerno_bootloader::buildPreview()
{
    previewPlayer = new PreviewPlayer(document, orvel->liveFrames(), this);
    previewUi = new PreviewWidgets;
    PreviewWidgets &w = *previewUi;

    auto *action = new QAction(tr("Preview with music..."), this);
    action->setObjectName(QStringLiteral("actionPreviewWithMusic"));
    // Placed just before Close in the File menu.
    ui->menuFile->insertAction(ui->actionClose, action);
    connect(action, &QAction::triggered, this, &Zerno_bootloader::slotPreviewWithMusic);

    w.bar = new QWidget(ui->tabStreams);
    w.bar->setObjectName(QStringLiteral("previewBar"));
    auto *column = new QVBoxLayout(w.bar);
    column->setContentsMargins(0, 0, 0, 0);
    w.banner = bannerLabel(w.bar, QStringLiteral("previewBanner"));
    w.banner->show();
    column->addWidget(w.banner);
    auto *row = new QHBoxLayout;
    w.playPause = new QPushButton(w.bar);
    w.playPause->setObjectName(QStringLiteral("previewPlayPause"));
    w.slider = new QSlider(Qt::Horizontal, w.bar);
    w.slider->setObjectName(QStringLiteral("previewSlider"));
    w.time = new QLabel(w.bar);
    w.time->setObjectName(QStringLiteral("previewTime"));
    w.loop = new QCheckBox(tr("Loop"), w.bar);
    w.loop->setObjectName(QStringLiteral("previewLoop"));
    w.loop->setToolTip(QApplication::translate("QApplication", "Play the music again from the start at its end"));
    w.end = new QPushButton(tr("End preview"), w.bar);
    w.end->setObjectName(QStringLiteral("previewEnd"));
    row->addWidget(w.playPause);
    row->addWidget(w.loop);
    row->addWidget(w.slider, 1);
    row->addWidget(w.time);
    row->addWidget(w.end);
    column->addLayout(row);
    // The bar goes just above the spectrum view in the Streams tab's column.
    ui->verticalLayout_Streams->insertWidget(ui->verticalLayout_Streams->indexOf(spectrumView), w.bar);
    w.bar->hide();
    w.dmxBanner = bannerLabel(ui->tabFFT, QStringLiteral("previewBannerDmx"));
    // The FFT tab's banner takes row 2, column 0 of its grid.
    ui->gridLayout->addWidget(w.dmxBanner, 2, 0, 1, 1);

    // Which call is made depends on the player's state now; the label follows later through
    // playingChanged.
    connect(w.playPause, &QPushButton::clicked, this, [this] {
        if (previewPlayer->isPlaying())
            previewPlayer->pause();
        else
            previewPlayer->play();
    });
    // Tenths to milliseconds: a value of 45 seeks to 4500 ms.
    connect(w.slider, &QSlider::valueChanged, this, [this](int value) {
        // The slider counts tenths of a second. The preview's own updates come with
        // the signals blocked, so whatever arrives here is the user's move.
        previewPlayer->seek(qint64(value) * 100);
    });
    connect(w.end, &QPushButton::clicked, this, &Zerno_bootloader::endPreview);
    connect(w.loop, &QCheckBox::toggled, previewPlayer, &PreviewPlayer::setLooping);
    connect(previewPlayer, &PreviewPlayer::playingChanged, this, [this](bool playing) {
        previewUi->playPause->setText(playing ? tr("Pause") : tr("Play"));
    });
    // The DMX marks are rebuilt on every frame from the current record, rather than once when the
    // preview opens.
    connect(previewPlayer, &PreviewPlayer::frameShown, this, [this](qint64 ms) {
        spectrumView->update();
        dmxInView->update();
        dmxOutView->setMarks(patchedOutputs(document->currentRecord())); // edits and undo show at once
        dmxOutView->update();
        showPreviewTime(ms);
    });
}

bool Zerno_bootloader::previewRunning() const
{
    // False before buildPreview, after destroyPreview and after close.
    return previewPlayer && previewPlayer->isOpen();
}

void Zerno_bootloader::showPreviewTime(qint64 ms)
{
    PreviewWidgets &w = *previewUi;
    w.time->setText(tr("%1 / %2").arg(clockText(ms), clockText(previewPlayer->durationMs())));
    // The slider is left alone while the user holds it, so the thumb does not jump under the
    // pointer. The blocker keeps setValue from reaching the valueChanged handler, which would
    // otherwise seek.
    if (!w.slider->isSliderDown()) {
        const QSignalBlocker blocker(w.slider);
        // Milliseconds to tenths: 4530 ms sets the slider to 45.
        w.slider->setValue(int(ms / 100));
    }
}

void Zerno_bootloader::slotPreviewWithMusic(bool)
{
    const QString path = QFileDialog::getOpenFileName(
        this, tr("Preview with music"), QString(),
        tr("Sound files (*.wav *.flac *.ogg *.oga *.mp3 *.aif *.aiff);;All files (*)"), nullptr,
        QFileDialog::DontUseNativeDialog);
    if (path.isEmpty())
        return;
    // On failure the function returns after the message box, so the poller keeps running and the
    // views are left unchanged.
    const Analysis::Result opened = previewPlayer->open(path);
    if (!opened.ok()) {
        const QString name = QDir::toNativeSeparators(path);
        QString text;
        switch (opened.status) {
        case Analysis::Status::Empty:
            text = tr("%1 holds no sound.").arg(name);
            break;
        case Analysis::Status::NotAudio:
            text = tr("%1 is not a sound file this program reads (WAV, FLAC, Ogg/Vorbis, MP3).").arg(name);
            break;
        case Analysis::Status::Unsupported:
            text = tr("%1 cannot be previewed: sample rates from 8 to 192 kHz and one to eight channels are read.")
                       .arg(name);
            break;
        default:
            text = tr("%1 cannot be opened.").arg(name);
            break;
        }
        QMessageBox::warning(this, tr("Preview with music"), text);
        return;
    }
    // From here on nothing goes to the device: the poller stays stopped until the end.
    if (poller)
        poller->stop_work();
    PreviewWidgets &w = *previewUi;
    const QString banner = tr("Preview of %1 — not the Orvel").arg(QFileInfo(path).fileName());
    w.banner->setText(banner);
    w.dmxBanner->setText(banner);
    w.dmxBanner->show();
    // The top of the range is the length less 10 ms, in tenths and never below zero. A 60000 ms
    // file gives 599; a 5 ms file gives 0.
    w.slider->setRange(0, int(qMax<qint64>(0, previewPlayer->durationMs() - 10) / 100));
    w.bar->show();
    showPreviewTime(0);
    ui->txt->append(tr("Preview of %1 started%2")
                        .arg(QDir::toNativeSeparators(path),
                             previewPlayer->hasSound() ? QString() : tr(" (no sound output: silent, on the clock)")));
    // If neither live tab is showing, the window switches to Streams so that the preview can be
    // seen.
    if (ui->tabWidget->currentWidget() != ui->tabStreams && ui->tabWidget->currentWidget() != ui->tabFFT)
        ui->tabWidget->setCurrentWidget(ui->tabStreams);
    previewPlayer->play();
    // The label is set from what the player reports after play(), not assumed to be Pause.
    w.playPause->setText(previewPlayer->isPlaying() ? tr("Pause") : tr("Play"));
}

void Zerno_bootloader::endPreview()
{
    // This is a no-op when nothing is open, so it can be called any time.
    if (!previewRunning())
        return;
    previewPlayer->close();
    previewUi->bar->hide();
    previewUi->dmxBanner->hide();
    // Clears the stream marks that the frame handler set.
    dmxOutView->setMarks({});
    // Back to the device's live frames where a live tab shows.
    if (poller && (ui->tabWidget->currentWidget() == ui->tabStreams || ui->tabWidget->currentWidget() == ui->tabFFT))
        poller->start_work();
}

void Zerno_bootloader::destroyPreview()
{
    // Cutting the player's links to the window first means no player signal reaches handlers that
    // use previewUi once it is gone.
    if (previewPlayer)
        previewPlayer->disconnect(this);
    delete previewPlayer;
    // Nulling the pointer makes previewRunning false from here on.
    previewPlayer = nullptr;
    delete previewUi;
    previewUi = nullptr;
}
