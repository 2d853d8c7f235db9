// Renders the user manual (Markdown) into help/Manual_BRELVO.pdf: A4 pages
// numbered at the foot, each chapter (##) on a new page, a table of contents
// with page numbers after the title, and the pictures the text names
// (![legenda](capturas/x.png)) taken from the pictures folder, no wider than
// the page. A picture that is missing fails the run, so the manual never
// ships with a hole.
// Usage: geramanual <manual.md> <saida.pdf> [pasta das figuras]

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextStream>
#include <QUrl>

namespace {

// The document's unit: pixels of 1/96 inch.
constexpr double kDpiDocumento = 96.0;

struct Titulo {
    int nivel;
    QString texto;
    QTextBlock bloco;
};

QList<Titulo> titulos(const QTextDocument &doc)
{
    QList<Titulo> r;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const int nivel = b.blockFormat().headingLevel();
        if (nivel == 2 || nivel == 3)
            r.append({nivel, b.text(), b});
    }
    return r;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream erro(stderr);
    if (args.size() != 3 && args.size() != 4) {
        erro << "uso: geramanual <manual.md> <saida.pdf> [pasta das figuras]\n";
        return 2;
    }
    QFile entrada(args[1]);
    if (!entrada.open(QIODevice::ReadOnly)) {
        erro << "geramanual: não foi possível ler " << args[1] << "\n";
        return 1;
    }
    const QDir figuras(args.size() == 4 ? args[3] : QFileInfo(args[1]).absolutePath());

    QPdfWriter pdf(args[2]);
    pdf.setTitle(QStringLiteral("Manual do Sistema Brelvo"));
    pdf.setCreator(QStringLiteral("Brelvo"));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(20, 18, 20, 18), QPageLayout::Millimeter);
    const double escala = pdf.resolution() / kDpiDocumento;
    const QRectF corpoPdf = pdf.pageLayout().paintRectPixels(pdf.resolution());
    const double largura = corpoPdf.width() / escala;
    const double rodape = 28; // the page number's line
    const double altura = corpoPdf.height() / escala - rodape;

    QTextDocument doc;
    QFont fonte(QStringLiteral("DejaVu Sans"));
    fonte.setPointSizeF(9.5);
    doc.setDefaultFont(fonte);
    doc.setMarkdown(QString::fromUtf8(entrada.readAll()));
    doc.setPageSize(QSizeF(largura, altura));

    // Pictures: read from the pictures folder, never wider than the text,
    // each centred in its own paragraph.
    QStringList faltando;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            if (!fr.charFormat().isImageFormat())
                continue;
            QTextImageFormat img = fr.charFormat().toImageFormat();
            const QImage imagem(figuras.filePath(img.name()));
            if (imagem.isNull()) {
                faltando << img.name();
                continue;
            }
            doc.addResource(QTextDocument::ImageResource, QUrl(img.name()), imagem);
            const double w = std::min<double>(imagem.width(), largura - 2);
            img.setWidth(w);
            img.setHeight(w * imagem.height() / imagem.width());
            QTextCursor c(&doc);
            c.setPosition(fr.position());
            c.setPosition(fr.position() + fr.length(), QTextCursor::KeepAnchor);
            c.setCharFormat(img);
            QTextBlockFormat bf = b.blockFormat();
            bf.setAlignment(Qt::AlignHCenter);
            bf.setTopMargin(6);
            bf.setBottomMargin(8);
            c.setBlockFormat(bf);
        }
    }
    if (!faltando.isEmpty()) {
        erro << "geramanual: figuras não encontradas em " << figuras.path() << ": " << faltando.join(QStringLiteral(", "))
             << "\n";
        return 1;
    }

    // Each chapter starts a page.
    const QList<Titulo> lista = titulos(doc);
    for (const Titulo &t : lista) {
        if (t.nivel != 2)
            continue;
        QTextCursor c(t.bloco);
        QTextBlockFormat bf = t.bloco.blockFormat();
        bf.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        c.setBlockFormat(bf);
    }

    // The table of contents after the title (the first block): one line per
    // chapter and section, its page number at the right margin; the numbers
    // are written once the layout knows the pages.
    if (!lista.isEmpty()) {
        QTextCursor c(doc.begin());
        c.movePosition(QTextCursor::EndOfBlock);
        QTextBlockFormat cab;
        cab.setTopMargin(14);
        cab.setBottomMargin(6);
        QTextCharFormat negrito;
        negrito.setFontWeight(QFont::Bold);
        negrito.setFontPointSize(12);
        c.insertBlock(cab, negrito);
        c.insertText(QStringLiteral("Sumário"));
        QList<int> posicoes;
        for (const Titulo &t : lista) {
            QTextBlockFormat linha;
            linha.setLeftMargin(t.nivel == 2 ? 0 : 18);
            linha.setTopMargin(t.nivel == 2 ? 4 : 0);
            linha.setTabPositions({QTextOption::Tab(largura - 4, QTextOption::RightTab)});
            QTextCharFormat cf;
            cf.setFontWeight(t.nivel == 2 ? QFont::Bold : QFont::Normal);
            c.insertBlock(linha, cf);
            c.insertText(t.texto + QLatin1Char('\t'));
            posicoes << c.position();
            c.insertText(QStringLiteral("00"));
        }
        QAbstractTextDocumentLayout *layout = doc.documentLayout();
        const QList<Titulo> depois = titulos(doc);
        // Written from the last so the earlier positions stay right.
        for (qsizetype i = depois.size() - 1; i >= 0; --i) {
            const QRectF r = layout->blockBoundingRect(depois[i].bloco);
            const int pagina = int(r.top() / altura) + 1;
            QTextCursor n(&doc);
            n.setPosition(posicoes[i]);
            n.setPosition(posicoes[i] + 2, QTextCursor::KeepAnchor);
            n.insertText(QString::number(pagina));
        }
    }

    QPainter p(&pdf);
    const int paginas = doc.pageCount();
    QFont fontePagina(fonte);
    fontePagina.setPointSizeF(8);
    for (int i = 0; i < paginas; ++i) {
        if (i > 0)
            pdf.newPage();
        p.save();
        p.scale(escala, escala);
        p.translate(0, -i * altura);
        doc.drawContents(&p, QRectF(0, i * altura, largura, altura));
        p.restore();
        p.save();
        p.scale(escala, escala);
        p.setFont(fontePagina);
        p.setPen(Qt::darkGray);
        p.drawText(QRectF(0, altura, largura, rodape), Qt::AlignRight | Qt::AlignBottom,
                   QStringLiteral("Manual do Sistema Brelvo — página %1 de %2").arg(i + 1).arg(paginas));
        p.restore();
    }
    p.end();
    return QFile::exists(args[2]) ? 0 : 1;
}
