// Renders the user manual (Markdown) into help/Manual_BRELVO.pdf.
// Usage: geramanual <manual.md> <saida.pdf>

#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <QTextStream>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        QTextStream(stderr) << "uso: geramanual <manual.md> <saida.pdf>\n";
        return 2;
    }
    QFile entrada(args[1]);
    if (!entrada.open(QIODevice::ReadOnly)) {
        QTextStream(stderr) << "geramanual: não foi possível ler " << args[1] << "\n";
        return 1;
    }
    QTextDocument doc;
    doc.setMarkdown(QString::fromUtf8(entrada.readAll()));

    QPdfWriter pdf(args[2]);
    pdf.setTitle(QStringLiteral("Manual do Sistema Brelvo"));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    doc.print(&pdf);
    return QFile::exists(args[2]) ? 0 : 1;
}
