#pragma once

#include <QPushButton>

namespace My {

// The drill panel's NEXT button. While it has the keyboard focus, R scores
// the answer on show as right, W as wrong and Return acts as NEXT. Only the
// key code counts, so Shift+R is R. Every other key is swallowed: Space does
// not click it and the keypad's Enter does nothing. Tab still moves the focus,
// since the toolkit handles it before the button sees the key.
class QPushButton : public ::QPushButton {
    Q_OBJECT

public:
    using ::QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}
