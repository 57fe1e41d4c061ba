// slidehost: a small presentation program answering the automation members Lecternix relies on.
#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return QApplication::exec();
}
