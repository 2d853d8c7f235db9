/*
 * Edits the matrix-and-cement row of a fragmentary rock for the open thin section, in
 * PET_MICRO_FRAG_MATRIZ_CIMENTO keyed by COD_MICRO_ROCHA_FRAG. The constructor lays out three
 * lookup combos and three short text boxes, then declares each field's column and check. The order
 * of those declarations is the order in which the save runs the checks. Each numeric box is
 * checked through confereNumero, which empties a refused box before refusing it. "&Natureza
 * Cimento" opens the cement natures of the current key, and aoHabilitar passes that button and the
 * mode to atalhoDoCimento.
 */
#include "frmMicro_FragMatriz.h"

#include "CimentosDescricao.h"
#include "Montagem.h"
#include "RegrasSedimentoMicro.h"
#include "db/Borda.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

frmMicro_FragMatriz::frmMicro_FragMatriz()
    : EditorDoHubT(QStringLiteral("frmMicro_FragMatriz"),
                   descritorDaLamina({.titulo = QStringLiteral("Microscopia"),
                                      .quadro = QStringLiteral(" Cadastrar  Fragmentarias X Matriz Cimento"),
                                      .tabela = QStringLiteral("PET_MICRO_FRAG_MATRIZ_CIMENTO"),
                                      .chave = QStringLiteral("COD_MICRO_ROCHA_FRAG"),
                                      .larguraCombo = 4170}))
{
    // Its click is connected on the next line, not through the helper.
    cmdNatCim = botaoExtra(QStringLiteral("cmdNatCim"), QStringLiteral("&Natureza Cimento"),
                           QStringLiteral("Incluir Natureza do Cimento"), true);
    db::liga(cmdNatCim, &QPushButton::clicked, this, &frmMicro_FragMatriz::cmdNatCim_Click);

    // Builds one text box through caixaTexto with a limit of 3, gives it a fixed width and adds it
    // as a labelled row of the form, so the three numeric boxes are alike.
    auto novaCaixa = [this](const QString &nome, const QString &rotulo) {
        QLineEdit *t = caixaTexto(this, nome, 3);
        t->setFixedWidth(tw(855));
        quadro()->addRow(rotulo, t);
        return t;
    };
    // Only the screen is built here; the table column and the required check are declared further
    // down.
    cbFragNatMatriz = novoCombo(QStringLiteral("cbFragNatMatriz"), QStringLiteral("Natureza da Matriz:*"),
                                LookupCombo::Lista);
    cbFragGranMatrizMax = novoCombo(QStringLiteral("cbFragGranMatrizMax"), QStringLiteral("Granulação da Matriz Max:"),
                                    LookupCombo::Lista);
    cbFragGranMatrizMin = novoCombo(QStringLiteral("cbFragGranMatrizMin"), QStringLiteral("Granulação da Matriz Min:"),
                                    LookupCombo::Lista);
    txtRelFragMatriz = novaCaixa(QStringLiteral("txtRelFragMatriz"), QStringLiteral("Relação Fragmento/Matriz:"));
    txtFragPerMatriz = novaCaixa(QStringLiteral("txtFragPerMatriz"), QStringLiteral("Percentagem Matriz/Rocha:"));
    txtFragPerCim = novaCaixa(QStringLiteral("txtFragPerCim"), QStringLiteral("Percentagem Cimento/Rocha:"));

    // Declared from the bottom of the window up: the order of the save's
    // tests.
    decimal(txtFragPerCim, QStringLiteral("NUM_PERC_CIMENTO_ROCHA")).semNumero().regra([this] {
        // Each of the three number rules goes through the same check, which reads only the text of
        // the box it is given.
        return confereNumero(txtFragPerCim);
    });
    decimal(txtFragPerMatriz, QStringLiteral("NUM_PERC_MATRIZ_ROCHA")).semNumero().regra([this] {
        return confereNumero(txtFragPerMatriz);
    });
    decimal(txtRelFragMatriz, QStringLiteral("REL_FRAGMENTO_MATRIZ")).semNumero().regra([this] {
        return confereNumero(txtRelFragMatriz);
    });
    // This is the only required field of the window, named "NATUREZA DA MATRIZ" when refused. It
    // is declared after the three boxes, so it is tested last.
    lookupDe(cbFragNatMatriz, QStringLiteral("COD_NATUREZA_MATRIZ"),
             {QStringLiteral("BB_NAT_MATRIZ"), QStringLiteral("COD_NATUREZA_MATRIZ"),
              QStringLiteral("DES_NATUREZA_MATRIZ")})
        .obrigatorio(QStringLiteral("NATUREZA DA MATRIZ"));
    // The maximum and minimum grain sizes share one source table, and so list the same entries.
    const Fonte granulometria{QStringLiteral("BB_GRANULOMETRIA"), QStringLiteral("COD_DENO_GRANU"),
                              QStringLiteral("DES_DENO_GRANU")};
    // Passing true gives these optional lists a blank entry, as for the other optional lists of
    // these windows.
    lookupDe(cbFragGranMatrizMax, QStringLiteral("COD_GRANULACAO_MATRIZ_MAX"), granulometria, true);
    lookupDe(cbFragGranMatrizMin, QStringLiteral("COD_GRANULACAO_MATRIZ_MIN"), granulometria, true);
}

// Returns true when confereNumeroFragmentaria reports no failure. Otherwise it picks the
// non-numeric or above-the-value message and refuses through recusa.
bool frmMicro_FragMatriz::confereNumero(QLineEdit *caixa)
{
    QString mensagem;
    switch (confereNumeroFragmentaria(caixa->text())) {
    case FalhaFragmentaria::Nenhuma:
        return true;
    case FalhaFragmentaria::NaoNumerico:
        mensagem = frase::numerico;
        break;
    case FalhaFragmentaria::AcimaDoValor:
        mensagem = msgSedimentoMicro::percentagemAcima;
        break;
    }
    // The refused text is cleared, so the user types the number again rather than saving the bad
    // one.
    caixa->clear();
    return recusa(caixa, mensagem);
}

// The cement button follows the window's mode; atalhoDoCimento decides how from navegar.
void frmMicro_FragMatriz::aoHabilitar(bool navegar) { atalhoDoCimento(cmdNatCim, navegar); }

// Opens the cement descriptions of this row by its pk, through the abreCimentosFragMatriz entry.
void frmMicro_FragMatriz::cmdNatCim_Click() { abreCimentos(pk, abreCimentosFragMatriz); }
