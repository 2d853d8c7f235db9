/*
 * Builds the main-substance frame, fills its four lookup lists from one read and checks the inputs
 * before a new resource is saved. le reads all four lists without touching a widget; preenche
 * passes it to leEMostra and shows the lists only once all four are read. valida gathers the
 * inputs, lets validaSubstanciaPrincipal decide and maps each refusal to a message and the input
 * to focus.
 */
#include "QuadroSubstanciaPrincipal.h"

#include "Conexoes.h"
#include "Declaracoes.h"
#include "LeituraExibicao.h"
#include "LookupCombo.h"
#include "Mensagens.h"
#include "Montagem.h"
#include "Teclado.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>

QuadroSubstanciaPrincipal::QuadroSubstanciaPrincipal(QWidget *pai) : QObject(pai)
{
    // grupo hands back the frame's grid through `s`.
    QGridLayout *s;
    quadro = grupo(pai, QStringLiteral(" Substância  principal"), &s);
    quadro->setObjectName(QStringLiteral("fraSubstancia"));
    // Every input starts closed in normal weight; the window opens them through entradas().
    const auto combo = [pai](const char *nome, LookupCombo::Tipo tipo, int largura) {
        auto *c = new LookupCombo(QString::fromLatin1(nome), tipo, pai);
        c->setStyleSheet(QStringLiteral("font-weight: normal;"));
        c->setEnabled(false);
        c->setMinimumWidth(tw(largura));
        return c;
    };
    // The substance can be typed into; the other three only pick from their lists.
    cbSubstancia = combo("cbSubstancia", LookupCombo::Digitavel, 4000);
    cbTipoGenetico = combo("cbTipoGenetico", LookupCombo::Lista, 2700);
    cbImportancia = combo("cbImportancia", LookupCombo::Lista, 2700);
    cbMetGeocron = combo("cbMetGeocron", LookupCombo::Lista, 2700);
    txtIdaMin = caixaTexto(pai, QStringLiteral("txtIdaMin"), 0);
    txtIdaMin->setStyleSheet(QStringLiteral("font-weight: normal;"));
    txtIdaMin->setEnabled(false);
    txtIdaMin->setFixedWidth(tw(1200));
    filtraDecimal(txtIdaMin); // read by the decimal rule
    par(s, 0, 0, pai, QStringLiteral("Substância*:"), cbSubstancia, 2);
    par(s, 0, 2, pai, QStringLiteral("Tipo Genético*:"), cbTipoGenetico);
    par(s, 2, 0, pai, QStringLiteral("Importância*:"), cbImportancia);
    par(s, 2, 1, pai, QStringLiteral("Método Geocron.:"), cbMetGeocron);
    par(s, 2, 2, pai, QStringLiteral("Idade da Mineralização:"),
        comUnidade(pai, txtIdaMin, rotulo(pai, QStringLiteral("M.a."))));
    // Column 3 takes all spare width, so the three input columns keep their size at the left.
    s->setColumnStretch(3, 1);
}

QList<QWidget *> QuadroSubstanciaPrincipal::entradas() const
{
    // The method comes before the importance here, unlike the layout order.
    return {cbSubstancia, cbTipoGenetico, cbMetGeocron, cbImportancia, txtIdaMin};
}

QuadroSubstanciaPrincipal::Listas QuadroSubstanciaPrincipal::le(db::Connection &cn)
{
    // Only the methods list is read with the flag set to true.
    return {LookupCombo::le(cn, sqlRecurso::substancias, false), LookupCombo::le(cn, sqlRecurso::tiposGeneticos, false),
            LookupCombo::le(cn, sqlRecurso::importanciaPrincipal, false),
            LookupCombo::le(cn, sqlRecurso::metodosGeocron, true)};
}

void QuadroSubstanciaPrincipal::preenche()
{
    // The four lists read whole before any is shown: given up, they stay
    // as they were; failed, none keeps entries of an earlier fill.
    const auto mostra = [this](const Listas &l) {
        cbSubstancia->aplica(l.substancias);
        cbTipoGenetico->aplica(l.tiposGeneticos);
        cbImportancia->aplica(l.importancias);
        cbMetGeocron->aplica(l.metodos);
    };
    leEMostra([] { return le(cnRecMin); }, mostra, [mostra](const std::exception &e) {
        // A failed read shows four empty lists, each keeping the flag its read passes, before the
        // warning.
        mostra(Listas{{false, {}, {}}, {false, {}, {}}, {false, {}, {}}, {true, {}, {}}});
        avisaFalha(frase::combos)(e);
    });
}

std::optional<SubstanciaPrincipal> QuadroSubstanciaPrincipal::valida()
{
    try {
        // Only a chosen list sets its field; an unchosen one leaves it unset for the rule to
        // judge. The method is passed whatever it holds.
        DigitacaoSubstancia d;
        d.idade = txtIdaMin->text();
        if (cbSubstancia->escolhido())
            d.substancia = cbSubstancia->valor();
        if (cbTipoGenetico->escolhido())
            d.tipoGenetico = cbTipoGenetico->valor();
        if (cbImportancia->escolhido())
            d.importancia = cbImportancia->valor();
        d.metodo = cbMetGeocron->valor();
        const auto r = validaSubstanciaPrincipal(d);
        if (const auto *s = std::get_if<SubstanciaPrincipal>(&r))
            return *s;
        // Any refusal other than the three lists falls to these age defaults: the number message,
        // the age box emptied and focused.
        QWidget *foco = txtIdaMin;
        QString msg = frase::numerico;
        switch (std::get<Recusa>(r)) {
        case Recusa::Substancia:
            foco = cbSubstancia;
            msg = msgRecurso::substancia;
            break;
        case Recusa::TipoGenetico:
            foco = cbTipoGenetico;
            msg = msgRecurso::tipoGenetico;
            break;
        case Recusa::Importancia:
            foco = cbImportancia;
            msg = msgRecurso::importancia;
            break;
        default:
            txtIdaMin->clear();
            break;
        }
        MsgInformacao(msg);
        // Focus follows the message; the refusal then reaches the nullopt return.
        foco->setFocus();
    } catch (const std::exception &ex) {
        // A check that cannot run does not let the save go on.
        MsgErroSuporte(ex, frase::execucao);
    }
    return std::nullopt;
}
