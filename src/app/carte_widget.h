#pragma once
// The map's paint box: every paint redraws the whole map.
#include <QWidget>

class TFormZelView;

class CarteWidget : public QWidget {
    Q_OBJECT
public:
    explicit CarteWidget(TFormZelView* owner, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    TFormZelView* owner_;
};
