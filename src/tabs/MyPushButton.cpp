/*
 * Turns key presses on the NEXT button into its signals and never hands a key to the base class.
 */
#include "tabs/MyPushButton.h"

#include <QKeyEvent>

namespace My {

void QPushButton::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_R: emit rightPressed(); break;
    case Qt::Key_W: emit wrongPressed(); break;
    case Qt::Key_Return: emit nextPressed(); break;
    // With no call to the base handler, Space and Enter never click the button.
    default: break;
    }
}

}
