#pragma once

#include <QPushButton>

namespace My {

// The drill panel's NEXT button. While it has the keyboard focus, R scores
// the answer on show as right, W as wrong and Return acts as NEXT. Only the
// key code counts, so Shift+R is R. Every other key is swallowed: Space does
// not click it and the keypad's Enter does nothing. Tab still moves the focus,
// since the toolkit handles it before the button sees the key. The button
// only says which key came; the drill panel decides what it does.
class QPushButton : public ::QPushButton {
    Q_OBJECT

public:
    using ::QPushButton::QPushButton;

signals:
    void rightPressed();
    void wrongPressed();
    void nextPressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}
