#pragma once

// The window's show preview: a sound file played on a clock, its spectrum and the DMX
// output of the current configuration published into the live frames (as if the Orvel
// had sent them) 100 times a second, and the music through the sound output where one
// exists. Nothing reaches the device; the window keeps its poller stopped meanwhile.
// Lives in the GUI thread and reads the current configuration at every frame, so an
// edit (or an undo) shows at once.

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <memory>

#include "analysis/preview.h"

class CfgDocument;
class LiveFrames;
class QAudioSink;
class QIODevice;
class QTimer;

class PreviewPlayer : public QObject
{
    Q_OBJECT

public:
    // Plays with the current configuration of document into the live frames of the unit
    // the window shows (neither owned).
    PreviewPlayer(const CfgDocument *document, LiveFrames *frames, QObject *parent = nullptr);
    ~PreviewPlayer() override;

    // Opens path, paused at 0:00. On failure any preview that ran goes on as it was.
    Analysis::Result open(const QString &path);
    // Ends the preview (live frames stay as last published).
    void close();
    bool isOpen() const { return m_open; }
    bool isPlaying() const { return m_playing; }
    bool hasSound() const { return m_sink != nullptr; }
    // Playback starts again from 0:00 at the end instead of stopping there.
    void setLooping(bool on) { m_looping = on; }
    bool isLooping() const { return m_looping; }
    QString path() const { return m_path; }

    qint64 positionMs() const;
    qint64 durationMs() const;

public slots:
    void play();
    void pause();
    void seek(qint64 ms);

signals:
    // A frame was published into the live frames (views repaint on it).
    void frameShown(qint64 ms);
    void playingChanged(bool playing);

private:
    const CfgDocument *m_document;
    LiveFrames *m_frames;
    void tick();
    void showFrame(qint64 frame);
    void startSound(qint64 ms);
    void stopSound();
    void feedSound();

    Analysis::Preview m_preview;
    Analysis::PreviewFrame m_frame;
    QString m_path;
    bool m_open = false;
    bool m_playing = false;
    qint64 m_shown = -1;        // the frame last published
    qint64 m_startMs = 0;       // position when the clock (or the sound) started
    QElapsedTimer m_clock;
    QTimer *m_timer = nullptr;
    bool m_ended = false;
    bool m_looping = false;

    // Sound: a second reader of the file, fed into the sink.
    struct Sound;
    std::unique_ptr<Sound> m_sound;
    QAudioSink *m_sink = nullptr;
    QIODevice *m_sinkIo = nullptr;
};
