#include "app/run_pacer.h"

#include "app/picture_view.h"

#include <QCoreApplication>

void RunPacer::afterMove()
{
    const Clock::time_point now = Clock::now();
    if (now - lastEvents_ < kEventInterval) return;
    processEvents(now);
}

void RunPacer::processEvents(Clock::time_point now)
{
    if (now - lastRepaint_ >= kRepaintInterval) {
        view_.updateIfChanged();
        lastRepaint_ = now;
    }
    // Handlers may run in here, dialogs included; the interval restarts when
    // they are done, so a run always gets its share of time between two.
    QCoreApplication::processEvents();
    lastEvents_ = Clock::now();
}
