#pragma once
// A web-post sender for tests: each rating, feedback and discussion request
// the main window hands over becomes one line of a log,
// "kind|field|field|...".

#include "shell/communityposts.h"

#include <QStringList>

namespace fixture {

class PostRecorder : public CommunityPosts
{
public:
    QStringList *log;
    explicit PostRecorder(QStringList *l) : log(l) {}
    void sendRating(const QString &type, const QString &id, const QString &rating) override
    {
        log->append(QStringLiteral("rating|%1|%2|%3").arg(type, id, rating));
    }
    void sendFeedback(const QString &type, const QString &id, const QString &text, const QString &kind) override
    {
        log->append(QStringLiteral("feedback|%1|%2|%3|%4").arg(type, id, text, kind));
    }
    void parlwise(const QString &action, const QString &id, const QString &type, const QString &comment,
                  const QString &name) override
    {
        log->append(QStringLiteral("parlwise|%1|%2|%3|%4|%5").arg(action, id, type, comment, name));
    }
};

} // namespace fixture
