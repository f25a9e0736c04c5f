#pragma once

#include <functional>

class QWidget;

// Runs `work` on the event loop once `widget` has been painted, so that what
// the first paint does not need waits until it is on the screen. When the
// widget is not on show in an exposed window no paint is coming, and the work
// runs at the loop's next turn. The widget must be one its window shows: a
// widget on a page not on show would hold the work back until it is. Work
// whose widget is destroyed first is dropped.
void afterFirstPaint(QWidget* widget, std::function<void()> work);
