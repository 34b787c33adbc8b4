#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaType>

#include "base/outcome.h"
#include "config/cfgtransfer.h"
#include "device/attachedorvel.h"

// What a job of an Orvel's session (session/orvelsession.h) is, what it may ask while it
// runs and how it ended: one result shape for every job, read by the window and orvelctl.

enum class JobKind {
    Connect,        // an explicit opening search
    GetConfigurations,
    SetConfigurations,
    SendChanged,    // the configurations the Orvel does not hold as shown
    ReadTimer,
    WriteTimer,
    Disconnect,     // closes the link
    // The memory service commands (service/servicejobs.h).
    ReadInternal,   // internal flash, for a file
    WriteTestBlock,
    WritePage,      // one application page filled with a byte
    RunApplication, // starts the application and opens the link again
    WriteExternal,  // external flash from a file, read back and compared
    FillExternal,
    ReadExternal,   // external flash, for the log's dump
    StatusGet,
    StatusSet,
    StatusClear,
    FirmwareChange, // an upgrade file installed; never cancelled once it runs
    ListUnits,      // every attached Orvel, each opened briefly (the link is left closed)
};

// Ok: everything asked was done. NotStarted: the version check failed, nothing was sent
// after it. Failed: the device refused part of the work (what was done is in the result).
// Cancelled: the front end cancelled; the job ended after the configuration in flight.
enum class JobStatus { Ok, NotStarted, Failed, Cancelled };

struct JobResult : Outcome<JobStatus>
{
    JobKind kind = JobKind::Connect;
    // The version check: the firmware's revision (-1 when not checked or unreadable),
    // why an opening search found no Orvel, and the serial number the job read after it
    // (empty when it was not asked to read one).
    int revision = -1;
    DeviceVersion firmware;        // the version block's numbers, when the check passed
    OpenProblem openProblem = OpenProblem::None;
    QByteArray serial;
    // Configurations: those the job was given, in order, and the leading part of them
    // that was read, or written and verified.
    QList<int> asked;
    QList<int> done;
    int deviceResult = 0;          // the device result of the read given up on
    CfgTransfer::WriteOutcome writeOutcome = CfgTransfer::WriteOutcome::Ok; // of the one given up on
    bool takenUp = false;          // UpdateConfig went through
    bool stoppedAnswering = false; // the device stopped answering; nobody was asked
    QByteArray set;                // Get: the set image with the configurations read
    // Timers: the value read (milliseconds as the device answered, seconds as shown).
    quint16 milliseconds = 0;
    double seconds = 0;
    // A Get asked to read the timers: device on time, streams transition time, each
    // read or not, in seconds as shown.
    bool timerRead[2] = {false, false};
    double timerSeconds[2] = {0, 0};
    // Memory service: the bytes a read gave (zeros where it failed), the status word
    // read, and how a verified external write ended (a MemoryService::VerifiedWrite,
    // 0 for Ok; the service jobs live above the session).
    QByteArray bytes;
    quint32 word = 0;
    int verified = 0;

    // The configuration the job stopped at (index from 0), -1 when every one was done.
    int stoppedAt() const { return done.size() < asked.size() ? asked.at(done.size()) : -1; }
    bool cancelled() const { return status == JobStatus::Cancelled; }
};

// A question a job asks in the middle of its work; the job waits for the answer (or a
// cancel, which counts as No).
struct JobQuestion
{
    enum class Kind {
        RepeatRead,    // a configuration could not be read: read it again?
        ContinueWrite, // a configuration could not be written or verified: write it again?
    };
    Kind kind = Kind::RepeatRead;
    int configuration = 0;  // index from 0
    int deviceResult = 0;   // RepeatRead: the failed read's result
    CfgTransfer::WriteOutcome writeOutcome = CfgTransfer::WriteOutcome::Ok; // ContinueWrite
};

Q_DECLARE_METATYPE(JobResult)
Q_DECLARE_METATYPE(JobQuestion)
