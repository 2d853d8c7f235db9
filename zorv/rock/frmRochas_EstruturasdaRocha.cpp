/*
 * Builds the editor for one structure of the rock and keeps its two attitude numbers within range.
 * Direction and dip are short digit-only boxes whose integer columns carry a rule calling
 * VALIDA_ANGULO or VALIDA_MERGULHO. The event filter runs the same check when the focus leaves
 * either box. Both paths go through dentroDaFaixa, so the save and the focus-out treat a value the
 * same way.
 */
#include "frmRochas_EstruturasdaRocha.h"

#include "FiltroNumerico.h"
#include "Mensagens.h"
#include "Montagem.h"
#include "Teclado.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QLineEdit>

namespace {
// Returns true for an empty box, an unreadable text (both emptied) and a whole number from 0 to
// limite inclusive; with limite 90, 90 passes and 91 is refused.
bool dentroDaFaixa(QLineEdit *caixa, int limite, const QString &mensagem)
{
    const QString t = caixa->text();
    // A box holding only blanks counts as empty and is cleared, so no spaces are left in it.
    if (t.trimmed().isEmpty()) {
        caixa->clear();
        return true;
    }
    const auto v = lerInteiro(t);
    if (!v) {
        caixa->clear();
        return true;
    }
    if (*v >= 0 && *v <= limite)
        return true;
    // Emptied before the focus comes back, so leaving the box again finds
    // nothing to refuse.
    caixa->clear();
    MsgInformacao(mensagem);
    caixa->setFocus();
    return false;
}
} // namespace

frmRochas_EstruturasdaRocha::frmRochas_EstruturasdaRocha()
    : EditorDoHubT(QStringLiteral("frmRochas_EstruturasdaRocha"),
                   daRocha({.titulo = QStringLiteral("Cadastrar  Estrutura da Rocha"),
                            .tipo = QStringLiteral("Estrutura da Rocha"),
                            .quadro = QStringLiteral("Estrutura da Rocha  "),
                            .tabela = QStringLiteral("BV_ROCHA_X_ESTRUTURAS"),
                            .chave = QStringLiteral("COD_RX_X_ESTRUTURAS_TEMP"),
                            .limpaAoCarregar = false,
                            .apagarOculto = true}))
{
    // As the form has them: trailing blanks on two of the three.
    cmdAdd->setToolTip(QStringLiteral("Incluir nova Estrutura da Rocha "));
    cmdDelete->setToolTip(QStringLiteral("Excluir Estrutura da Rocha "));

    // Screen order is check order: the structure first, then the numbers
    // read strictly ("Campo numérico.") and against their ranges.
    combo(cbEstrutura, QStringLiteral("cbEstrutura"), QStringLiteral("Estrutura*:"), LookupCombo::Digitavel,
          QStringLiteral("COD_ESTRUTURAS_RX"),
          {QStringLiteral("BB_ESTRUTURAS_SED_IGN"), QStringLiteral("COD_ESTRUT_SED"), QStringLiteral("ESTRUT_SED")})
        .obrigatorio(QStringLiteral("ESTRUTURA"));

    // Each short box gets the digit filter and this window as its event filter; without
    // installEventFilter the focus-out check in eventFilter would never see it.
    auto caixaCurta = [this](const QString &nome, int maximo) {
        QLineEdit *t = caixaTexto(this, nome, maximo);
        t->setFixedWidth(tw(700));
        // Digits and the blank; Backspace and Enter act as usual.
        new FiltroNumerico(t, {QStringLiteral("0123456789 "), false, true, true});
        t->installEventFilter(this);
        return t;
    };
    // The length passed, 3 here and 2 for the dip, fits the digits of each range's top, 360 and
    // 90.
    TxtAngulo = caixaCurta(QStringLiteral("TxtAngulo"), 3);
    auto *ld = new QHBoxLayout;
    ld->addWidget(rotulo(this, QStringLiteral("Ângulo (0 - 360):")));
    ld->addWidget(TxtAngulo);
    ld->addStretch();
    corpo()->addWidget(grupo(this, QStringLiteral("Direção"), ld));

    TxtMergulho = caixaCurta(QStringLiteral("TxtMergulho"), 2);
    cbSentido = new LookupCombo(QStringLiteral("cbSentido"), LookupCombo::Lista, this);
    cbSentido->setMinimumWidth(tw(1500));
    auto *lm = new QHBoxLayout;
    lm->addWidget(rotulo(this, QStringLiteral("Valor (0-90):")));
    lm->addWidget(TxtMergulho);
    lm->addSpacing(12);
    lm->addWidget(rotulo(this, QStringLiteral("Sentido:")));
    lm->addWidget(cbSentido);
    lm->addStretch();
    corpo()->addWidget(grupo(this, QStringLiteral("Mergulho"), lm));

    // Bound after the layout is built; each rule returns the range check's result, so a save with
    // 400 in the angle box is refused and the box emptied.
    inteiro(TxtAngulo, QStringLiteral("ANG_NORTE")).regra([this] { return VALIDA_ANGULO(); });
    inteiro(TxtMergulho, QStringLiteral("MERGULHO_CAIMENTO")).regra([this] { return VALIDA_MERGULHO(); });
    lookupDe(cbSentido, QStringLiteral("COD_SENTIDO"),
             {QStringLiteral("BB_SENTIDO"), QStringLiteral("COD_SENTIDO"), QStringLiteral("SENTIDO")}, true);
    // The update writes the rock again, as the insert does.
    gravaDono(true);
}

bool frmRochas_EstruturasdaRocha::VALIDA_ANGULO() { return dentroDaFaixa(TxtAngulo, 360, kMsgAngulo); }

bool frmRochas_EstruturasdaRocha::VALIDA_MERGULHO() { return dentroDaFaixa(TxtMergulho, 90, kMsgMergulho); }

// Only the focus-out of the two boxes is acted on, and the check's result is dropped here; every
// event then goes on to RecordWindow's filter.
bool frmRochas_EstruturasdaRocha::eventFilter(QObject *o, QEvent *e)
{
    if (saiuDaCaixa(e)) {
        if (o == TxtAngulo)
            VALIDA_ANGULO();
        else if (o == TxtMergulho)
            VALIDA_MERGULHO();
    }
    return RecordWindow::eventFilter(o, e);
}
