#include "tabs/MyPushButton.h"

#include "tabs/TabDrill.h"

#include <QKeyEvent>

namespace My {

void QPushButton::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_R:
        TabDrill::Button1Clicked();
        break;
    case Qt::Key_W:
        TabDrill::Button2Clicked();
        break;
    case Qt::Key_Return:
        TabDrill::MainButtonClicked();
        break;
    default:
        break;
    }
}

}
