#include "Atalhos.h"

#include "Form.h"
#include "OrdemDeLeitura.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QHash>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPointer>
#include <QSet>
#include <QShortcut>
#include <QTimer>
#include <algorithm>

namespace atalhos {

namespace {

const char *const kExclusao = "atalhoDeExclusao";
const char *const kDeclarada = "atalhoLegendaDeclarada";
const char *const kPosta = "atalhoLegendaPosta";

// Where the marked character stands in a caption ("&&" is a plain '&').
int posicaoMarcada(const QString &t)
{
    for (qsizetype i = 0; i + 1 < t.size(); ++i)
        if (t[i] == QLatin1Char('&')) {
            if (t[i + 1] != QLatin1Char('&'))
                return int(i + 1);
            ++i;
        }
    return -1;
}

// The caption without its mark.
QString semMarca(const QString &t)
{
    const int p = posicaoMarcada(t);
    return p < 0 ? t : t.left(p - 1) + t.mid(p);
}

// A letter an access key can be: one typed on any keyboard the program
// meets without a dead key.
bool serveDeLetra(QChar c)
{
    return c.unicode() < 128 && c.isLetterOrNumber();
}

bool desenhaLetra(const QWidget *w)
{
    if (qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QGroupBox *>(w))
        return true;
    // A label draws its mark only with an input to lead to.
    auto *l = qobject_cast<const QLabel *>(w);
    return l && l->buddy();
}

void poeLegenda(QWidget *w, const QString &t)
{
    if (auto *b = qobject_cast<QAbstractButton *>(w)) {
        if (b->text() != t)
            b->setText(t);
        // A window that set the shortcut itself is brought back to what
        // is drawn.
        const QKeySequence k = QKeySequence::mnemonic(t);
        if (b->shortcut() != k)
            b->setShortcut(k);
    } else if (auto *g = qobject_cast<QGroupBox *>(w)) {
        if (g->title() != t)
            g->setTitle(t);
    } else if (auto *l = qobject_cast<QLabel *>(w)) {
        if (l->text() != t)
            l->setText(t);
    }
}

// The declared caption, taken again when the window wrote one of its own
// since the last hand-out.
QString declarada(QWidget *w)
{
    const QString agora = legenda(w);
    const QVariant posta = w->property(kPosta);
    if (!posta.isValid() || posta.toString() != agora)
        w->setProperty(kDeclarada, agora);
    return w->property(kDeclarada).toString();
}

// Alt+letter of the window's own shortcuts in force.
QSet<QChar> letrasReservadas(QWidget *janela)
{
    QSet<QChar> r;
    for (QShortcut *s : janela->findChildren<QShortcut *>()) {
        auto *dono = qobject_cast<QWidget *>(s->parent());
        if (!s->isEnabled() || !dono || dono->window() != janela)
            continue;
        for (const QKeySequence &k : s->keys())
            if (k.count() == 1 && k[0].keyboardModifiers() == Qt::AltModifier) {
                const QString t = QKeySequence(k[0].key()).toString();
                if (t.size() == 1)
                    r.insert(t[0].toUpper());
            }
    }
    return r;
}

// In sight within the window (the window itself may still be hidden).
bool emVista(const QWidget *w, const QWidget *janela)
{
    return w->isVisibleTo(janela);
}

} // namespace

void marcaExclusao(QWidget *controle)
{
    controle->setProperty(kExclusao, true);
}

bool ehExclusao(const QWidget *controle)
{
    return controle->property(kExclusao).toBool();
}

QString legenda(const QWidget *w)
{
    if (auto *b = qobject_cast<const QAbstractButton *>(w))
        return b->text();
    if (auto *g = qobject_cast<const QGroupBox *>(w))
        return g->title();
    if (auto *l = qobject_cast<const QLabel *>(w))
        return l->text();
    return {};
}

QString legendaDeclarada(const QWidget *w)
{
    const QVariant d = w->property(kDeclarada);
    return d.isValid() ? d.toString() : legenda(w);
}

QChar letraDe(const QString &t)
{
    const int p = posicaoMarcada(t);
    return p < 0 ? QChar() : t[p].toUpper();
}

QList<QWidget *> controlesComLetra(QWidget *janela)
{
    QList<QWidget *> l;
    for (QWidget *w : janela->findChildren<QWidget *>())
        if (w->window() == janela && desenhaLetra(w) && emVista(w, janela) && !letraDe(legenda(w)).isNull())
            l << w;
    return l;
}

void distribui(QWidget *janela)
{
    QList<QWidget *> controles;
    for (QWidget *w : janela->findChildren<QWidget *>())
        if (w->window() == janela && desenhaLetra(w) && emVista(w, janela) && !letraDe(declarada(w)).isNull())
            controles << w;
    if (controles.isEmpty())
        return;

    // Who keeps a letter asked for twice: "&Sair" first, then the reading
    // order (a label where its input stands, a frame where its first
    // control does), a delete last.
    const QList<QWidget *> leitura = ordemDeLeitura(janela);
    auto lugar = [&leitura](QWidget *w) {
        qsizetype melhor = leitura.size();
        if (auto *l = qobject_cast<QLabel *>(w))
            w = l->buddy();
        for (qsizetype i = 0; i < leitura.size() && i < melhor; ++i)
            if (leitura[i] == w || w->isAncestorOf(leitura[i]))
                melhor = i;
        return melhor;
    };
    auto grau = [](const QWidget *w) {
        if (ehExclusao(w))
            return 2;
        return w->objectName() == QLatin1String("cmdSair") ? 0 : 1;
    };
    QHash<QWidget *, std::pair<int, qsizetype>> chave;
    for (QWidget *w : controles)
        chave.insert(w, {grau(w), lugar(w)});
    std::stable_sort(controles.begin(), controles.end(),
                     [&chave](QWidget *a, QWidget *b) { return chave.value(a) < chave.value(b); });

    QSet<QChar> usadas = letrasReservadas(janela);
    QHash<QWidget *, QString> novas;
    QList<QWidget *> semLetra;
    for (QWidget *w : controles) {
        const QChar l = letraDe(declarada(w));
        if (usadas.contains(l)) {
            semLetra << w;
            continue;
        }
        usadas.insert(l);
        novas.insert(w, declarada(w));
    }
    // Another letter of the caption: a word's first one, then any.
    for (QWidget *w : semLetra) {
        const QString limpa = semMarca(declarada(w));
        QList<qsizetype> inicios, outras;
        for (qsizetype i = 0; i < limpa.size(); ++i) {
            if (limpa[i] == QLatin1Char('&')) {
                ++i; // "&&", a plain '&'
                continue;
            }
            if (!serveDeLetra(limpa[i]))
                continue;
            const bool inicio = i == 0 || !limpa[i - 1].isLetterOrNumber();
            (inicio ? inicios : outras) << i;
        }
        QString nova = limpa;
        for (qsizetype i : inicios + outras)
            if (!usadas.contains(limpa[i].toUpper())) {
                usadas.insert(limpa[i].toUpper());
                nova = limpa.left(i) + QLatin1Char('&') + limpa.mid(i);
                break;
            }
        novas.insert(w, nova);
    }
    for (auto it = novas.cbegin(); it != novas.cend(); ++it) {
        poeLegenda(it.key(), it.value());
        it.key()->setProperty(kPosta, it.value());
    }
}

} // namespace atalhos

namespace {

class AtalhosDasJanelas : public QObject {
protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override
    {
        if (!alvo->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(alvo);
        switch (evento->type()) {
        case QEvent::Show:
            if (w->isWindow() && qobject_cast<Form *>(w))
                atalhos::distribui(w);
            break;
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
        case QEvent::ParentChange:
            if (!w->isWindow())
                agenda(w->window());
            break;
        case QEvent::ShortcutOverride:
            // Captions or shortcuts a window set since the last hand-out
            // count before the key is matched.
            if (static_cast<QKeyEvent *>(evento)->modifiers() & Qt::AltModifier)
                if (QWidget *j = w->window(); qobject_cast<Form *>(j))
                    atalhos::distribui(j);
            break;
        default:
            break;
        }
        return false;
    }

private:
    // A mode switch shows and hides a run of controls: one hand-out after.
    static void agenda(QWidget *janela)
    {
        auto *f = qobject_cast<Form *>(janela);
        if (!f || f->property(kPendenteAgenda).toBool())
            return;
        f->setProperty(kPendenteAgenda, true);
        QTimer::singleShot(0, f, [f] {
            f->setProperty(kPendenteAgenda, false);
            atalhos::distribui(f);
        });
    }
    static constexpr const char *kPendenteAgenda = "atalhoAgendado";
};

} // namespace

void instalaAtalhosDasJanelas()
{
    static AtalhosDasJanelas *filtro = nullptr;
    if (filtro || !qApp)
        return;
    filtro = new AtalhosDasJanelas;
    filtro->setParent(qApp);
    qApp->installEventFilter(filtro);
}
