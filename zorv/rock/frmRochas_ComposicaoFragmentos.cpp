/*
 * Editor for one fragment composition row of BV_COMPOSICAO_FRAGMENTOS_ROCHA, owned by the
 * fragmentary matrix row that frmRochas_Fragmentarias shows. Its fields are declared in a fixed
 * order: the owner key (insert only), two required lookups, a required integer percentage with its
 * own range rule, two optional decimal sizes, two optional sedimentary lookups and a free-text
 * shape. Key filters then limit what the numeric boxes accept. At save, verificaRegistro trims the
 * shape, and confereGravados checks under the write lock that the matrix row's percentages still
 * fit.
 */
#include "frmRochas_ComposicaoFragmentos.h"

#include "Conexoes.h"
#include "FiltroNumerico.h"
#include "Mensagens.h"
#include "Montagem.h"
#include "RegrasFragmentaria.h"
#include "frmRochas_Fragmentarias.h"
#include "frmRochas_Sedimentares.h"

#include <QFormLayout>
#include <QLineEdit>

frmRochas_ComposicaoFragmentos::frmRochas_ComposicaoFragmentos()
    : EditorDoHubT(QStringLiteral("frmRochas_ComposicaoFragmentos"),
                   daRocha({.titulo = QStringLiteral("Cadastrar  Fragmento da Rocha"),
                            .tipo = QStringLiteral("Fragmento da Rocha"),
                            .feminino = false,
                            .quadro = QStringLiteral(" Composição do fragmento da rocha  "),
                            .tabela = QStringLiteral("BV_COMPOSICAO_FRAGMENTOS_ROCHA"),
                            .chave = QStringLiteral("COD_COMP_FRAG_TEMP"),
                            .linhas = EditorDoHub::Linhas::TabelaToda,
                            .fraseGravar = frase::inclusao,
                            .apagarOculto = true}))
{
    // A fragment of the matrix row shown beneath, whose list it rebuilds.
    Ficha f = ficha();
    // Only the owner column, the owner value and the parent of the ficha built by daRocha are
    // replaced before declara runs.
    f.colunaDono = QStringLiteral("COD_ROCHA_FRAG_MATR");
    f.dono = [] { return db::Value(frmRochas_Fragmentarias::pk); };
    f.pai = paiDe<frmRochas_Fragmentarias>();
    declara(f);

    // The matrix key is read when the save runs and written on insert only; an edit leaves the
    // stored owner as it is.
    valor(QStringLiteral("COD_ROCHA_FRAG_MATR"), [] { return db::Value(frmRochas_Fragmentarias::pk); }).soNaInclusao();
    // Each lookup is given as table, key column and description column.
    combo(cbNatu, QStringLiteral("cbNatu"), QStringLiteral("Natureza do Fragmento*:"), LookupCombo::Lista,
          QStringLiteral("COD_NATUREZA_FRAGMENTO"),
          {QStringLiteral("BV_BB_NATUREZA_FRAGMENTO"), QStringLiteral("COD_NATUREZA_FRAGMENTO"),
           QStringLiteral("DES_NATUREZA_FRAGMENTO")})
        .obrigatorio(QStringLiteral("NATUREZA DO FRAGMENTO"));
    combo(cbTipo, QStringLiteral("cbTipo"), QStringLiteral("Tipo Rocha Fragmento*:"), LookupCombo::Lista,
          QStringLiteral("COD_TIPO_ROCHA"), {QStringLiteral("BB_TIPOS_ROCHA"), QStringLiteral("COD_ROCHA"), QStringLiteral("DESC_ROCHA")})
        .obrigatorio(QStringLiteral("TIPO ROCHA FRAGMENTO"));

    txtPerc = caixaTexto(this, QStringLiteral("txtPerc"), 3);
    txtPerc->setFixedWidth(tw(700));
    m_quadro->addRow(QStringLiteral("Percentual (%)*:"), txtPerc);
    // The rule runs in three steps. Text that lePercentualFragmento cannot read is refused as not
    // numeric. A value over 100 is cleared and refused. Anything else passes, so 100 is accepted
    // and 101 is cleared.
    m_percentual = &inteiro(txtPerc, QStringLiteral("PERCENTUAL"))
        .obrigatorio(QStringLiteral("PERCENTUAL"))
        .semNumero()
        .regra([this] {
            const auto v = lePercentualFragmento(txtPerc->text());
            if (!v)
                return recusa(txtPerc, frase::numerico);
            if (*v > 100) {
                txtPerc->clear(); // before the sum is looked at
                return recusa(txtPerc, msgFragmentaria::acimaDoValor);
            }
            return true;
        });

    // Sizes are kept as typed, with "." for ","; '' when not given. No rule
    // ties them together.
    txtMax = caixaTexto(this, QStringLiteral("txtMax"), 18);
    txtMin = caixaTexto(this, QStringLiteral("txtMin"), 18);
    for (QLineEdit *t : {txtMax, txtMin})
        t->setFixedWidth(tw(1800));
    m_quadro->addRow(QStringLiteral("Tamanho Máximo:"), txtMax);
    m_quadro->addRow(QStringLiteral("Tamanho Mínimo:"), txtMin);
    // Both sizes are optional; neither is marked obrigatorio.
    decimal(txtMax, QStringLiteral("TAMANHO_MAXIMO")).semNumero().vazioComoTexto();
    decimal(txtMin, QStringLiteral("TAMANHO_MINIMO")).semNumero().vazioComoTexto();

    // Sphericity and roundness take their lists from the sources that the sediment editor also
    // uses.
    combo(cbEsf, QStringLiteral("cbEsf"), QStringLiteral("Esfericidade:"), LookupCombo::Lista,
          QStringLiteral("COD_ESFERICIDADE"), fonteSedimentar::esfericidade, true);
    combo(cbArr, QStringLiteral("cbArr"), QStringLiteral("Arredondamento:"), LookupCombo::Lista,
          QStringLiteral("COD_ARREDONDAMENTO"), fonteSedimentar::arredondamento, true);

    txtForma = caixaTexto(this, QStringLiteral("txtForma"), 50);
    txtForma->setMinimumWidth(tw(4200));
    m_quadro->addRow(QStringLiteral("Forma:"), txtForma);
    // The shape is saved as the box holds it after verificaRegistro has trimmed it.
    texto(txtForma, QStringLiteral("FORMA")).vazioComoTexto();

    // Sizes: digits, "," (also typed as "."), blank, Backspace and Enter.
    // Share: digits only, not even Backspace (Delete still edits).
    for (QLineEdit *t : {txtMax, txtMin})
        new FiltroNumerico(t, {QStringLiteral("0123456789, "), true, true, true});
    new FiltroNumerico(txtPerc, {QStringLiteral("0123456789"), false, false, false});
}

std::optional<RecordWindow::Impedimento> frmRochas_ComposicaoFragmentos::confereGravados(db::Connection &cn,
                                                                                        bool inclusao)
{
    // Under the save's write lock: a fragment another user stored meanwhile
    // counts in the matrix row's 100 %.
    const qint64 matriz = donoNaGravacao().toLongLong();
    // The percentage is the value the save will write, taken as an integer. The matrix key is the
    // owner as written by this save.
    const int percentual = int(valorNaGravacao(*m_percentual, cn).toLongLong());
    // An edit passes its own key and an insert passes 0. For example, if other fragments of the
    // matrix already hold 60 %, a new 50 % does not fit, and the save stops at txtPerc with
    // excedeu.
    if (comFrase(msgFragmentaria::verificaPercentual,
                 [&] { return fragmentosCabem(cn, matriz, inclusao ? 0 : pk, percentual); }))
        return std::nullopt;
    return Impedimento{txtPerc, msgFragmentaria::excedeu};
}

bool frmRochas_ComposicaoFragmentos::verificaRegistro()
{
    // Trimming here, before the save's later steps, means a shape of only blanks is stored as an
    // empty text. It never blocks the save.
    txtForma->setText(txtForma->text().trimmed()); // stored trimmed
    return true;
}
