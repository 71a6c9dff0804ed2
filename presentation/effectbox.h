#pragma once

#include <QWidget>

// Placeholder until the effect box is built.
class TEffectBox : public QWidget {
    Q_OBJECT
public:
    explicit TEffectBox(QWidget* parent = nullptr) : QWidget(parent) {}
};
