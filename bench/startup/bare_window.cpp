// The yardstick of the start-up measurement: a bare Qt Widgets window with nine labels
// that tick once a second, reporting its first paint the way the program does.
#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <array>
#include <chrono>
#include <cstdio>

namespace {

class Window : public QWidget {
public:
    explicit Window(long long launchNs) : launchNs_(launchNs) {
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

protected:
    void paintEvent(QPaintEvent*) override {
        if (reported_ || launchNs_ == 0)
            return;
        reported_ = true;
        const long long now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                  std::chrono::system_clock::now().time_since_epoch())
                                  .count();
        std::printf("first-paint-ms %.1f\n", static_cast<double>(now - launchNs_) / 1e6);
        std::fflush(stdout);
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
    long long launchNs_;
    bool reported_ = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Window window(qEnvironmentVariable("ZENTAVO_STARTUP_T0").toLongLong());
    window.show();
    return QApplication::exec();
}
