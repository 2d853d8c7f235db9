/*
 * Builds the windows' standard widgets: bar buttons with the picture above the caption,
 * bold-titled group boxes, label-over-input grid pairs, inputs with a unit label, and named text
 * boxes. Sizes are given in twips and converted through tw. A bar button keeps its base width in
 * the "larguraBarra" property when it is created, and ajustaBotaoBarra reads that width back, so
 * calling it after a caption change starts again from the width chosen at creation. Delete
 * buttons, whether bar or list buttons, are passed to atalhos::marcaExclusao.
 */
#include "Montagem.h"

#include "Atalhos.h"
#include "Grid.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

// Side in pixels of a bar button's picture, set as its icon size.
constexpr int kFigura = 22;

// A push button (so it can be the default button and keeps the windows'
// QPushButton members) that draws its picture above its caption.
class BotaoBarra : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    // Paints the style's button with its text and icon cleared, so only the frame and focus are
    // drawn. It then puts the picture, centred, one pixel below the top of the contents rectangle,
    // and centres the caption with its mnemonic in the space left below the picture.
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter p(this);
        QStyleOptionButton opt;
        initStyleOption(&opt);
        const QString legenda = opt.text;
        const QIcon figura = opt.icon;
        opt.text.clear();
        opt.icon = QIcon();
        p.drawControl(QStyle::CE_PushButton, opt); // frame and focus only
        const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &opt, this);
        const QSize tam = iconSize();
        const int topo = area.top() + 1;
        const QRect lugar(area.center().x() - tam.width() / 2, topo, tam.width(), tam.height());
        // A disabled button gets the icon's disabled picture, drawn at the screen's device pixel
        // ratio.
        const QPixmap px = figura.pixmap(tam, devicePixelRatio(), isEnabled() ? QIcon::Normal : QIcon::Disabled);
        p.drawPixmap(lugar, px);
        const QRect texto(area.left(), topo + tam.height(), area.width(), area.bottom() - topo - tam.height());
        style()->drawItemText(&p, texto, Qt::AlignCenter | Qt::TextShowMnemonic, palette(), isEnabled(), legenda,
                              QPalette::ButtonText);
    }
};

// Picks a button's standard picture from its object name. Any name starting with "cmdIncluir" gets
// the file picture, and a name not in the table gets SP_FileDialogContentsView.
QStyle::StandardPixmap figuraDoPapel(const QString &nome)
{
    static const QHash<QString, QStyle::StandardPixmap> papeis{
        {QStringLiteral("cmdAdd"), QStyle::SP_FileIcon},
        {QStringLiteral("cmdIncluir"), QStyle::SP_FileIcon},
        {QStringLiteral("cmdUpdate"), QStyle::SP_DialogSaveButton},
        {QStringLiteral("cmdOK"), QStyle::SP_DialogApplyButton},
        {QStringLiteral("cmdEdit"), QStyle::SP_FileDialogDetailedView},
        {QStringLiteral("cmdCancel"), QStyle::SP_DialogCancelButton},
        {QStringLiteral("cmdDelete"), QStyle::SP_TrashIcon},
        {QStringLiteral("cmdSair"), QStyle::SP_ArrowBack},
    };
    if (nome.startsWith(QLatin1String("cmdIncluir")))
        return QStyle::SP_FileIcon;
    return papeis.value(nome, QStyle::SP_FileDialogContentsView);
}

} // namespace

int tw(int twips) { return twipsParaPixels(twips); }

QPushButton *botaoBarra(QWidget *pai, const QString &nome, const QString &texto, const QString &dica, int larguraTwips)
{
    return botaoBarra(pai, nome, texto, dica, figuraDoPapel(nome), larguraTwips);
}

QPushButton *botaoBarra(QWidget *pai, const QString &nome, const QString &texto, const QString &dica,
                        QStyle::StandardPixmap figura, int larguraTwips)
{
    auto *b = new BotaoBarra(texto, pai);
    b->setObjectName(nome);
    b->setToolTip(dica);
    b->setIcon(b->style()->standardIcon(figura, nullptr, b));
    b->setIconSize(QSize(kFigura, kFigura));
    // ajustaBotaoBarra reads this back, so a later caption change recomputes the width from the
    // original width and not from a width already widened.
    b->setProperty("larguraBarra", tw(larguraTwips));
    ajustaBotaoBarra(b);
    // Without auto-default, Enter in an input does not press this button unless a window makes it
    // the default.
    b->setAutoDefault(false);
    // The trash picture marks the button as a delete button, whether it came from the "cmdDelete"
    // role or was passed in.
    if (figura == QStyle::SP_TrashIcon)
        atalhos::marcaExclusao(b);
    return b;
}

void ajustaBotaoBarra(QPushButton *b)
{
    // A caption longer than the classic width widens its button rather
    // than being cut.
    const QString visivel = b->text().remove(QLatin1Char('&'));
    // A button that lacks the property, meaning one not made by botaoBarra, starts from 1200
    // twips.
    const int base = b->property("larguraBarra").isValid() ? b->property("larguraBarra").toInt() : tw(1200);
    // The caption is measured without '&', plus 16 px for the frame. For example, "&Salvar"
    // measured at 90 px needs 106 px, so it widens the button only if the base is narrower than
    // that.
    const int largura = qMax(base, b->fontMetrics().horizontalAdvance(visivel) + 16);
    b->setFixedSize(largura, tw(825));
}

QFormLayout *quadro(QWidget *pai, const QString &titulo, QGroupBox **caixa)
{
    auto *l = new QFormLayout;
    QGroupBox *g = grupo(pai, titulo, l);
    if (caixa)
        *caixa = g;
    return l;
}

QGroupBox *grupo(QWidget *pai, const QString &titulo, QLayout *conteudo)
{
    auto *g = new QGroupBox(titulo, pai);
    // Bold title only: style-sheet fonts do not pass to the inputs inside.
    g->setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; }"));
    g->setLayout(conteudo);
    return g;
}

// grade must not be null. Vertical spacing 1 keeps each label close to its input, and columns
// stand 150 twips apart.
QGroupBox *grupo(QWidget *pai, const QString &titulo, QGridLayout **grade)
{
    *grade = new QGridLayout;
    (*grade)->setVerticalSpacing(1);
    (*grade)->setHorizontalSpacing(tw(150));
    return grupo(pai, titulo, static_cast<QLayout *>(*grade));
}

QLabel *rotulo(QWidget *pai, const QString &texto)
{
    auto *l = new QLabel(texto, pai);
    l->setStyleSheet(QStringLiteral("font-weight: normal;"));
    return l;
}

// Each pair fills two grid rows, the label at linha and the input at linha + 1, so the next pair
// in the same column starts at linha + 2.
void par(QGridLayout *g, int linha, int coluna, QWidget *pai, const QString &texto, QWidget *w, int span)
{
    g->addWidget(rotulo(pai, texto), linha, coluna, 1, span);
    g->addWidget(w, linha + 1, coluna, 1, span);
}

QWidget *comUnidade(QWidget *pai, QWidget *caixa, QLabel *unidade)
{
    auto *w = new QWidget(pai);
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    l->addWidget(caixa);
    l->addWidget(unidade);
    // The stretch keeps the input and its unit together at the left.
    l->addStretch();
    return w;
}

QLineEdit *caixaTexto(QWidget *pai, const QString &nome, int maximo)
{
    auto *t = new QLineEdit(pai);
    t->setObjectName(nome);
    // A maximo of zero or less sets no length limit.
    if (maximo > 0)
        t->setMaxLength(maximo);
    return t;
}

QLineEdit *caixaCabecalho(QWidget *pai, const QString &nome, int maximo)
{
    QLineEdit *t = caixaTexto(pai, nome, maximo);
    t->setEnabled(false);
    return t;
}

QPushButton *botaoDaLista(QWidget *pai, const QString &nome, bool incluir)
{
    auto *b = new QPushButton(pai);
    b->setObjectName(nome);
    b->setIcon(b->style()->standardIcon(incluir ? QStyle::SP_FileIcon : QStyle::SP_TrashIcon, nullptr, b));
    b->setToolTip(incluir ? QStringLiteral("Incluir") : QStringLiteral("Excluir"));
    b->setFixedSize(twipsParaPixels(375), twipsParaPixels(375));
    b->setAutoDefault(false);
    if (!incluir)
        atalhos::marcaExclusao(b);
    return b;
}
