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
#include <QTextLayout>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextStream>
#include <QUrl>
#include <memory>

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

    // The table of contents before the first chapter (on the title page):
    // one line per chapter and section, its page number at the right margin;
    // the numbers are written once the layout knows the pages.
    QList<int> posicoes;
    if (!lista.isEmpty() && lista.first().bloco.previous().isValid()) {
        QTextCursor c(lista.first().bloco.previous());
        c.movePosition(QTextCursor::EndOfBlock);
        QTextBlockFormat cab;
        cab.setTopMargin(14);
        cab.setBottomMargin(6);
        QTextCharFormat negrito;
        negrito.setFontWeight(QFont::Bold);
        negrito.setFontPointSize(12);
        c.insertBlock(cab, negrito);
        c.insertText(QStringLiteral("Sumário"));
        const double direita = largura - 2 * doc.documentMargin() - 6;
        for (const Titulo &t : lista) {
            QTextBlockFormat linha;
            const double recuo = t.nivel == 2 ? 0 : 18;
            linha.setLeftMargin(recuo);
            linha.setTopMargin(t.nivel == 2 ? 4 : 0);
            linha.setTabPositions({QTextOption::Tab(direita - recuo, QTextOption::RightTab)});
            QTextCharFormat cf;
            cf.setFontWeight(t.nivel == 2 ? QFont::Bold : QFont::Normal);
            c.insertBlock(linha, cf);
            c.insertText(t.texto + QLatin1Char('\t'));
            posicoes << c.position();
            c.insertText(QStringLiteral("00"));
        }
    }

    // Pages are measured on a fresh copy laid out whole: after an edit the
    // original keeps parts of its old layout to be redone later.
    const auto diagramado = [&] {
        std::unique_ptr<QTextDocument> d(doc.clone());
        d->setPageSize(QSizeF(largura, altura));
        d->pageCount();
        return d;
    };
    // The page of a block's first line (a line that does not fit is moved to
    // the next page, below its block's top).
    const auto pagina = [&](QTextDocument &d, const QTextBlock &b) {
        double y = d.documentLayout()->blockBoundingRect(b).top();
        if (b.layout() && b.layout()->lineCount() > 0)
            y += b.layout()->lineAt(0).y();
        return int(y / altura);
    };

    // A title stays with what follows it, and a picture with its legend:
    // when they fall on different pages, the title (or picture) starts the
    // next page. Repeated until nothing moves.
    for (int passo = 0; passo < 200; ++passo) {
        const auto medida = diagramado();
        int mover = -1;
        for (QTextBlock b = medida->begin(); b.isValid() && mover < 0; b = b.next()) {
            const int nivel = b.blockFormat().headingLevel();
            bool figura = false;
            for (auto it = b.begin(); !it.atEnd(); ++it)
                figura = figura || it.fragment().charFormat().isImageFormat();
            const QTextBlock seguinte = b.next();
            if ((nivel < 2 && !figura) || !seguinte.isValid()
                || b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
                continue;
            if (pagina(*medida, b) != pagina(*medida, seguinte))
                mover = b.blockNumber();
        }
        if (mover < 0)
            break;
        const QTextBlock b = doc.findBlockByNumber(mover);
        QTextCursor c(b);
        QTextBlockFormat bf = b.blockFormat();
        bf.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        c.setBlockFormat(bf);
    }

    // The page numbers of the contents, written from the last so the
    // earlier positions stay right.
    {
        const auto medida = diagramado();
        const QList<Titulo> depois = titulos(*medida);
        for (qsizetype i = std::min(depois.size(), posicoes.size()) - 1; i >= 0; --i) {
            QTextCursor n(&doc);
            n.setPosition(posicoes[i]);
            n.setPosition(posicoes[i] + 2, QTextCursor::KeepAnchor);
            n.insertText(QString::number(pagina(*medida, depois[i].bloco) + 1));
        }
    }

    // Drawn from a fresh copy too.
    const auto final = diagramado();
    const int paginas = final->pageCount();
    QPainter p(&pdf);
    QFont fontePagina(fonte);
    fontePagina.setPixelSize(11); // in the document's units, as the painter is scaled to them
    for (int i = 0; i < paginas; ++i) {
        if (i > 0)
            pdf.newPage();
        p.save();
        p.scale(escala, escala);
        p.translate(0, -i * altura);
        final->drawContents(&p, QRectF(0, i * altura, largura, altura));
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
