// The window as the front end of the Orvel's session: device commands run as jobs on the
// session's thread; the window locks their controls, shows their progress beside a Cancel
// button, asks their questions in the boxes the commands have always shown and applies
// their results when they end. It never waits on the device.
#include "app/zerno_bootloader.h"

#include <QAction>
#include <QEventLoop>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTextBrowser>

#include "app/devicestatus.h"
#include "session/orvelsession.h"
#include "ui_zerno_bootloader.h"

void Zerno_bootloader::followJobs()
{
    cancelButton = new QPushButton(tr("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("pushButtonCancelJob"));
    cancelButton->hide();
    statusBar()->addPermanentWidget(cancelButton);
    connect(cancelButton, &QPushButton::clicked, orvel, &OrvelSession::cancel);

    connect(orvel, &OrvelSession::jobStarted, this, [this](int, JobKind kind) {
        runningKind = kind;
        // Get, Set and Send changed end between two configurations when cancelled.
        cancelButton->setVisible(kind == JobKind::GetConfigurations || kind == JobKind::SetConfigurations
                                 || kind == JobKind::SendChanged);
    });
    connect(orvel, &OrvelSession::deviceChecked, this,
            [this](const DeviceVersion &firmware, const QByteArray &serial) { deviceStatus->noteIdentity(serial, firmware); });
    connect(orvel, &OrvelSession::progress, this, &Zerno_bootloader::showJobProgress);
    connect(orvel, &OrvelSession::question, this, &Zerno_bootloader::answerJobQuestion);
    connect(orvel, &OrvelSession::jobEnded, this, [this](int job, const JobResult &result) {
        deviceStatus->endActivity();
        cancelButton->hide();
        if (!orvel->busy())
            showJobsRunning(false);
        const auto ended = jobEnds.take(job);
        if (ended)
            ended(result);
    });
}

void Zerno_bootloader::runJob(JobKind kind, std::function<JobResult(JobContext &)> body,
                              std::function<void(const JobResult &)> ended)
{
    // With several Orvels attached and none chosen, the command waits for the choice.
    if (!unitReady())
        return;
    showJobsRunning(true);
    const int job = orvel->start(kind, std::move(body));
    jobEnds.insert(job, std::move(ended));
}

void Zerno_bootloader::waitForJobs()
{
    if (!orvel->busy())
        return;
    QEventLoop loop;
    // After the window's own handler, which shows the job's end.
    connect(orvel, &OrvelSession::jobEnded, &loop, [this, &loop] {
        if (!orvel->busy())
            loop.quit();
    });
    loop.exec();
}

void Zerno_bootloader::showJobsRunning(bool running)
{
    // The commands that talk to the device wait for the session's jobs; so does a
    // language change, which rebuilds the window and its session.
    setCommandButtonsEnabled(!running);
    for (QAction *a : {ui->actionPolish, ui->actionEnglish, ui->actionDeutsch})
        a->setEnabled(!running);
}

void Zerno_bootloader::showJobProgress(int step, int steps)
{
    switch (runningKind) {
    case JobKind::GetConfigurations:
        deviceStatus->showActivity(tr("Reading configurations %1/%2").arg(step).arg(steps));
        break;
    case JobKind::SetConfigurations:
    case JobKind::SendChanged:
        deviceStatus->showActivity(tr("Writing configurations %1/%2").arg(step).arg(steps));
        break;
    default:
        break;
    }
}

void Zerno_bootloader::answerJobQuestion(const JobQuestion &question)
{
    switch (question.kind) {
    case JobQuestion::Kind::RepeatRead: {
        const auto answer = QMessageBox::critical(this, tr("Error"), tr("GetMusicConfiguration Error! \nCheck USB Cable\nRepeat? "),
                                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        orvel->answer(answer == QMessageBox::Yes);
        break;
    }
    case JobQuestion::Kind::ContinueWrite: {
        // A configuration that cannot be written, read back or differs when read back is
        // reported by its index; Yes writes it again, No skips the rest.
        const int n = question.configuration;
        ui->txt->append(tr("Configuration %0 Set - Error").arg(n));
        const auto answer = QMessageBox::critical(this, tr("Error"),
                                                  tr("Configuration %0 Set - Error\nCheck USB Cable!\nContinue?").arg(n),
                                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        orvel->answer(answer == QMessageBox::Yes);
        break;
    }
    }
}
