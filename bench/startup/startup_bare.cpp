// What any program of the toolkit pays to show the main program's window: a bare Qt Widgets main
// window of the same size, title and font, with the same menus, toolbar buttons, status-bar panels and
// caption, shown; and the bare SQLite cost of what the start reads: the family
// database opened with the same pragmas and the version row read from PARAM by the same query.
// No settings, no launcher or single-instance test, no facade.
#include "platform/ui/program_font.h"

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QStatusBar>
#include <QToolBar>
#include <sqlite3.h>

namespace {

// The database as the main program keeps it open while its window shows.
class Family {
public:
    explicit Family(const QByteArray& path) {
        if (sqlite3_open_v2(path.constData(), &handle_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            return;
        for (const char* sql :
             {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", "SELECT count(*) FROM sqlite_master"})
            sqlite3_exec(handle_, sql, nullptr, nullptr, nullptr);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(handle_,
                           "SELECT [Funcion] FROM [PARAM] WHERE rtrim([Numero]) COLLATE NOCASE = rtrim(?) "
                           "AND rtrim([Argumento]) COLLATE NOCASE = rtrim(?) ORDER BY rowid LIMIT 1",
                           -1, &statement, nullptr);
        sqlite3_bind_text(statement, 1, "856", -1, SQLITE_STATIC);
        sqlite3_bind_text(statement, 2, "7724", -1, SQLITE_STATIC);
        if (sqlite3_step(statement) == SQLITE_ROW)
            version_ = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
    }
    ~Family() { sqlite3_close(handle_); }
    Family(const Family&) = delete;
    Family& operator=(const Family&) = delete;

    const QString& version() const { return version_; }

private:
    sqlite3* handle_ = nullptr;
    QString version_;
};

QIcon drawnIcon(int shade) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(shade, shade, shade));
    painter.drawRect(QRectF(3.5, 1.5, 9, 13));
    return QIcon(pixmap);
}

void addPanel(QWidget* bar, QHBoxLayout* layout, const QString& caption, int stretch) {
    auto* frame = new QFrame(bar);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Sunken);
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(4, 0, 4, 0);
    row->addWidget(new QLabel(caption, frame));
    row->addWidget(new QLabel(frame), 1);
    layout->addWidget(frame, stretch);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // The program's font, as the main program's windows have it: a machine's default font of
    // another size would lay the bare window out at another cost.
    QApplication::setFont(ui::programFont());
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("7724  Morvena - v 1.0"));

    auto* caption = new QLabel(
        QStringLiteral("Declaración Pago Anual Impuesto a la Renta\nFormulario 7724 - Ejercicio 2009"));
    caption->setAlignment(Qt::AlignCenter);
    QFont font = caption->font();
    font.setPointSize(16);
    font.setBold(true);
    caption->setFont(font);
    window.setCentralWidget(caption);

    auto* panels = new QWidget;
    auto* layout = new QHBoxLayout(panels);
    layout->setContentsMargins(1, 1, 1, 1);
    addPanel(panels, layout, QStringLiteral("RUC:"), 2);
    addPanel(panels, layout, QStringLiteral("Razón Social:"), 5);
    addPanel(panels, layout, QStringLiteral("Formulario:"), 1);
    addPanel(panels, layout, QStringLiteral("Periodo:"), 1);
    window.statusBar()->addWidget(panels, 1);

    const std::pair<const char*, QStringList> menus[] = {
        {"&Declaraciones", {"&Nueva", "&Modificar", "&Eliminar", "&Imprimir", "&Salir"}},
        {"Declaraciones &Enviadas",
         {"&Registrar número de orden", "&Eliminar", "&Recuperar Declaración", "&Imprimir"}},
        {"&Consultas", {"&Codigos de profesión", "&Bancos", "&Consulta de UIT"}},
        {"&Ayuda", {"&Contenido de la Ayuda", "&Acerca de ..."}}};
    for (const auto& [title, items] : menus) {
        QMenu* menu = window.menuBar()->addMenu(QString::fromUtf8(title));
        for (const QString& item : items)
            menu->addAction(item);
    }
    window.menuBar()->addAction(QStringLiteral("&Verificar Versión"));

    QToolBar* toolbar = window.addToolBar(QStringLiteral("Toolbar1"));
    for (int i = 0; i < 7; ++i)
        toolbar->addAction(drawnIcon(100 + 20 * i), QString::number(i));

    window.resize(637, 488);
    window.show();
    const Family family(
        QFile::encodeName(QDir(qEnvironmentVariable("WINDIR")).filePath(QStringLiteral("zep.sqlite"))));
    window.statusBar()->setProperty("version", family.version());
    return application.exec();
}
