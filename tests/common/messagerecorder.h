#pragma once
// Stands in for the message box: each message is recorded and answered with
// `answer`, from startRecording() until stopRecording() or the recorder's end.

#include "platform/messagebox.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace fixture {

struct RecordedMessage {
    QString text;
    int style = 0;
    QString title;
};

class MessageRecorder
{
public:
    QList<RecordedMessage> messages;
    int answer = platform::IDOK;
    // Called with each message once it is recorded.
    std::function<void(const RecordedMessage &)> onMessage;

    MessageRecorder() = default;
    MessageRecorder(const MessageRecorder &) = delete;
    MessageRecorder &operator=(const MessageRecorder &) = delete;
    ~MessageRecorder()
    {
        if (m_recording)
            stopRecording();
    }

    void startRecording()
    {
        m_recording = true;
        platform::setMessageBoxHandler([this](const QString &text, int style, const QString &title) {
            messages.append({text, style, title});
            if (onMessage)
                onMessage(messages.constLast());
            return answer;
        });
    }

    void stopRecording()
    {
        m_recording = false;
        platform::setMessageBoxHandler({});
    }

private:
    bool m_recording = false;
};

} // namespace fixture
