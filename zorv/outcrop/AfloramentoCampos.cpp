/*
 * Event filters and combo rules for the outcrop window's boxes. FiltroNumeroCampo watches the
 * field-number box. It moves the caret to the end on focus, pads the text on leaving, restores the
 * prefix before Delete acts, and passes each typed key to NumeroCampo::tecla. That function's
 * answer says whether Qt handles the key, drops it, or has the whole text replaced. FiltroValor
 * screens keys in number boxes by its rule, turning "." into "," and refusing anything else with
 * its message. The free functions use regraDaEscolha to tie one combo's choice to a refill of
 * another widget, reading from cnPrincipal and reporting failures through contaFalha.
 */
#include "AfloramentoCampos.h"

#include "Conexoes.h"
#include "Auxiliares.h"
#include "Declaracoes.h"
#include "LeituraExibicao.h"
#include "LookupCombo.h"
#include "RecordWindow.h"
#include "Teclado.h"
#include "Mensagens.h"
#include "db/Borda.h"

#include <QSignalBlocker>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <memory>
#include <optional>

// The filter is a child of the box, so it is destroyed with the box and the caller need not keep
// it.
FiltroNumeroCampo::FiltroNumeroCampo(QLineEdit *caixa, std::function<QString()> prefixo)
    : QObject(caixa), m_caixa(caixa), m_prefixo(std::move(prefixo))
{
    caixa->setMaxLength(NumeroCampo::kMaximo);
    preparaCaixaFiltrada(caixa);
    caixa->installEventFilter(this);
}

bool FiltroNumeroCampo::eventFilter(QObject *alvo, QEvent *evento)
{
    if (alvo != m_caixa)
        return false;
    switch (evento->type()) {
    case QEvent::FocusIn: {
        // After the box has placed the caret where the click put it.
        QLineEdit *caixa = m_caixa;
        // A zero-delay timer runs after the focus event has been handled, so it overrides the
        // caret position the click set.
        QTimer::singleShot(0, caixa, [caixa] { caixa->end(false); });
        return false;
    }
    case QEvent::FocusOut:
        // Only a real leaving of the box pads the text. setText is skipped when padding changes
        // nothing, so no needless change signal fires.
        if (saiuDaCaixa(evento)) {
            const QString t = NumeroCampo::completa(m_caixa->text());
            if (t != m_caixa->text())
                m_caixa->setText(t);
        }
        return false;
    case QEvent::KeyPress:
    case QEvent::InputMethod:
        break;
    default:
        return false;
    }
    if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Delete) {
        // The prefix comes back before the key acts.
        const QString prefixo = m_prefixo ? m_prefixo() : QString();
        const QString t = m_caixa->text();
        // When the first kPrimeiroDigito characters are not the prefix, they are replaced by it
        // and the rest is kept. The event is still passed on, so Delete then acts on the restored
        // text.
        if (!prefixo.isEmpty() && t.left(NumeroCampo::kPrimeiroDigito) != prefixo) {
            m_caixa->setText(prefixo + t.mid(NumeroCampo::kPrimeiroDigito));
            m_caixa->end(false);
        }
        return false;
    }
    QString texto;
    const TipoTecla tipo = classificaTecla(evento, &texto);
    if (tipo == TipoTecla::Livre)
        return false;
    if (tipo == TipoTecla::Outra)
        return true; // paste, cut, undo: the box takes typed keys only
    // A selection collapses to its start, so NumeroCampo::tecla sees a single caret position. The
    // selected characters are not removed here.
    if (m_caixa->hasSelectedText())
        m_caixa->setCursorPosition(m_caixa->selectionStart());
    // Backspace reaches the rule as '\b', so one function decides for both kinds of key.
    const QChar tecla = tipo == TipoTecla::Retrocesso ? QLatin1Char('\b') : texto.at(0);
    const TeclaNumeroCampo r = NumeroCampo::tecla(m_caixa->text(), m_caixa->cursorPosition(), tecla);
    switch (r.acao) {
    case TeclaNumeroCampo::Passa:
        // A multi-character input, such as an input-method commit, is cut to its first character,
        // which is inserted directly while the event is dropped.
        if (tipo == TipoTecla::Texto && texto.size() > 1) {
            m_caixa->insert(texto.left(1));
            return true;
        }
        return false;
    case TeclaNumeroCampo::Engole:
        return true;
    case TeclaNumeroCampo::EngoleFim:
        m_caixa->end(false);
        return true;
    // The rule's whole new text replaces the box, and the caret goes to its end.
    case TeclaNumeroCampo::Substitui:
        m_caixa->setText(r.texto);
        m_caixa->end(false);
        return true;
    }
    return true;
}

FiltroValor::FiltroValor(QLineEdit *caixa, Regra regra, QString mensagem)
    : QObject(caixa), m_caixa(caixa), m_regra(regra), m_mensagem(std::move(mensagem))
{
    preparaCaixaFiltrada(caixa);
    caixa->installEventFilter(this);
}

// A refusal always drops the event; under Nenhuma it is dropped silently.
bool FiltroValor::recusa()
{
    if (m_regra != Nenhuma)
        MsgCaixa(MsgIcone::Informacao, kTituloAtencao, m_mensagem);
    return true;
}

bool FiltroValor::eventFilter(QObject *alvo, QEvent *evento)
{
    if (alvo != m_caixa || (evento->type() != QEvent::KeyPress && evento->type() != QEvent::InputMethod))
        return false;
    if (evento->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(evento)->key();
        // Enter passes only under Decimal. Coordenada refuses it with the message, and Nenhuma
        // drops it silently.
        if (k == Qt::Key_Return || k == Qt::Key_Enter)
            return m_regra == Decimal ? false : recusa();
        // Delete is dropped only under Nenhuma; the other rules let it through.
        if (k == Qt::Key_Delete)
            return m_regra == Nenhuma;
    }
    QString texto;
    switch (classificaTecla(evento, &texto)) {
    case TipoTecla::Livre:
        return false;
    case TipoTecla::Retrocesso:
        return m_regra == Nenhuma;
    case TipoTecla::Outra:
        return recusa();
    case TipoTecla::Texto:
        break;
    }
    // Under Nenhuma, typed text is always dropped with no message.
    if (m_regra == Nenhuma)
        return true;
    QString aceito;
    // Only ASCII digits pass; "," and "." both become ",", and a blank passes only under Decimal.
    // Example: "12.5" under Coordenada is inserted as "12,5", while "1a" is refused whole.
    for (const QChar c : texto) {
        if (c.isDigit() && c.unicode() < 128)
            aceito += c;
        else if (c == QLatin1Char(',') || c == QLatin1Char('.'))
            aceito += QLatin1Char(',');
        else if (c == QLatin1Char(' ') && m_regra == Decimal)
            aceito += c;
        else
            return recusa();
    }
    // Unchanged text goes to the box as typed. Changed text is inserted in its place and the
    // original event is dropped.
    if (aceito == texto)
        return false;
    m_caixa->insert(aceito);
    return true;
}

void regraMunicipios(LookupCombo *uf, LookupCombo *municipio)
{
    regraDaEscolha<LookupCombo::Entradas>(
        uf, municipio,
        [](const Escolha &estado) {
            // The parameter is the state's text, not its code, and the names are sorted with the
            // PTBR collation.
            return LookupCombo::le(cnPrincipal,
                                   QStringLiteral("SELECT COD_MUNICIPIO, MUNICIPIO FROM BB_MUNICIPIOS WHERE UF = ?1"
                                                  " ORDER BY MUNICIPIO COLLATE PTBR"),
                                   false, {estado.texto});
        },
        [municipio](const std::optional<LookupCombo::Entradas> &lidas) {
            // Another state: a municipality the list could not show goes too.
            esqueceLidoDe(municipio);
            // An empty result gives an empty list.
            municipio->aplica(lidas.value_or(LookupCombo::Entradas{}));
        },
        contaFalha(frase::execucao));
}

void mostraMunicipio(LookupCombo *uf, LookupCombo *municipio, const QString &codigo)
{
    // Both combos are cleared first, so selecting the state refills the municipality list before
    // the municipality is searched for. The state is matched by the first two characters of the
    // municipality code.
    uf->setCurrentIndex(-1);
    SelecionaCombo(uf, codigo.left(2));
    municipio->setCurrentIndex(-1);
    municipio->setEditText(QString());
    SelecionaCombo(municipio, codigo);
}

void regraDescricao(LookupCombo *combo, QLineEdit *caixa, const QString &sql)
{
    regraDaEscolha<QString>(
        combo, caixa,
        [sql](const Escolha &e) {
            // A missing or null value gives an empty text.
            const auto v = cnPrincipal.scalar(sql, {e.codigo});
            return v && !v->isNull() ? v->toString() : QString();
        },
        [caixa](const std::optional<QString> &texto) {
            // The box is emptied first, so a row with no text leaves it blank instead of keeping
            // the previous description.
            caixa->clear();
            if (texto && !texto->isEmpty())
                caixa->setText(*texto);
        },
        contaFalha(frase::execucao));
}

