// The yardstick of the start-up measurement: a bare Qt Widgets window with nine labels
// that tick once a second.
#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <array>

namespace {

class Window : public QWidget {
public:
    Window() {
        auto* layout = new QVBoxLayout(this);
        for (QLabel*& label : labels_) {
            label = new QLabel(this);
            layout->addWidget(label);
        }
        resize(540, 380);
        Tick();
        connect(&timer_, &QTimer::timeout, this, &Window::Tick);
        timer_.start(1000);
    }

private:
    void Tick() {
        const QDateTime now = QDateTime::currentDateTime();
        for (int k = 0; k < 9; ++k)
            labels_[static_cast<size_t>(k)]->setText(
                now.addSecs(3600 * k).toString(QStringLiteral("hh:mm:ss dddd d. MMMM yyyy")));
    }

    std::array<QLabel*, 9> labels_{};
    QTimer timer_;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Window window;
    window.show();
    return QApplication::exec();
}
