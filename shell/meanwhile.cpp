#include "shell/meanwhile.h"

#include <QTimer>

void runMeanwhile(const std::function<void()> &wait, const std::vector<std::function<void()>> &steps)
{
    std::size_t done = 0;
    QTimer next;
    next.setInterval(0);
    QObject::connect(&next, &QTimer::timeout, [&] {
        // A step may wait itself; the timer must not start the next one inside it.
        next.stop();
        if (done < steps.size())
            steps[done++]();
        if (done < steps.size())
            next.start();
    });
    next.start();
    wait();
    next.stop();
    while (done < steps.size())
        steps[done++]();
}
