#include "frmRochas_Fragmentarias.h"

#include "FiltroNumerico.h"
#include "Mensagens.h"
#include "Montagem.h"
#include "RegrasFragmentaria.h"
#include "frmRochas_ComposicaoFragmentos.h"
#include "Teclado.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

frmRochas_Fragmentarias::frmRochas_Fragmentarias()
    : EditorDoHubT(QStringLiteral("frmRochas_Fragmentarias"),
                   daRocha({.titulo = QStringLiteral("Cadastrar Rocha Fragmentária"),
                            .tipo = QStringLiteral("Rocha Fragmentária"),
                            .quadro = QStringLiteral(" Rocha Fragmentária"),
                            .tabela = QStringLiteral("BV_ROCHAS_FRAGMENTARIAS_X_MATRIZ"),
                            .chave = QStringLiteral("COD_ROCHA_FRAG_MATR_TEMP"),
                            .apagarOculto = true}))
{
    Ficha f = ficha();
    f.novoSoPorAtalho = true; // one row per rock
    f.umPorPai = {QStringLiteral("COD_ROCHA_TEMP"), QStringLiteral("a rocha fragmentária"), QStringLiteral("esta rocha")};
    declara(f);

    gravaDono();
    combo(cbNatu, QStringLiteral("cbNatu"), QStringLiteral("Natureza da Matriz* :"), LookupCombo::Lista,
          QStringLiteral("COD_NATUREZA_MATRIZ"),
          {QStringLiteral("BB_NAT_MATRIZ"), QStringLiteral("COD_NATUREZA_MATRIZ"), QStringLiteral("DES_NATUREZA_MATRIZ")})
        .obrigatorio(QStringLiteral("NATUREZA DA MATRIZ"));
    cbGranu = new LookupCombo(QStringLiteral("cbGranu"), LookupCombo::Lista, this);
    cbGranu->setMinimumWidth(tw(4200));
    m_quadro->addRow(QStringLiteral("Granulação da Matriz :"), cbGranu);
    lookup(cbGranu, QStringLiteral("COD_GRANULACAO_MATRIZ"),
           QStringLiteral("SELECT COD_DENO_GRANU, DES_DENO_GRANU, TAMANHO FROM BB_GRANULOMETRIA "
                          "ORDER BY DES_DENO_GRANU COLLATE PTBR"),
           true)
        // "Areia fina   0,125 a 0,25 mm": a NULL size leaves the name and the blanks.
        .textoEntrada([](const db::Statement &st) { return st.text(1) + QStringLiteral("   ") + st.text(2); });
    combo(cbRel, QStringLiteral("cbRel"), QStringLiteral("Relação Fragmento-Matriz* :"), LookupCombo::Lista,
          QStringLiteral("COD_RELACAO_FRAGMENTO_MATRIZ"),
          {QStringLiteral("BV_BB_RELACAO_FRAGMENTO_MATRIZ"), QStringLiteral("COD_RELACAO_FRAGMENTO_MATRIZ"),
           QStringLiteral("DES_RELACAO_FRAGMENTO")})
        .obrigatorio(QStringLiteral("RELAÇÃO_FRAGMENTO-MATRIZ"));
    txtMR = caixaTexto(this, QStringLiteral("txtMR"), 3);
    txtMR->setFixedWidth(tw(700));
    lblPorcento = new QLabel(QStringLiteral(" %"), this);
    m_quadro->addRow(QStringLiteral("% Matriz-Rocha :"), comUnidade(m_quadro->parentWidget(), txtMR, lblPorcento));
    inteiro(txtMR, QStringLiteral("PERCENTAGEM_MATRIZ_ROCHA"))
        .semNumero()
        .rotulo(lblPorcento)
        .regra([this] { return confereMatrizRocha(); });
    // Digits, blank, Backspace and Enter; the range when the focus leaves.
    new FiltroNumerico(txtMR, {QStringLiteral("0123456789 "), false, true, true});
    txtMR->installEventFilter(this);

    ListaDetalhe::Declaracao d;
    d.titulo = QStringLiteral(" Composição do Fragmento da Rocha");
    d.nomeGrid = QStringLiteral("MSF");
    d.nomeIncluir = QStringLiteral("cmdEsRAdd");
    d.nomeExcluir = QStringLiteral("cmdEsRDel");
    d.colunas = {{QStringLiteral("Nº"), 700, 6}, {QStringLiteral("Natureza"), 2600, 2}, {QStringLiteral("Tipo"), 2600, 2}};
    // "Granito   1   11": a NULL class or subclass is left out, its blanks
    // stay. Inner joins: a fragment without its lookup rows is not listed.
    d.consulta = QStringLiteral(
        "SELECT c.COD_COMP_FRAG_TEMP, n.DES_NATUREZA_FRAGMENTO, "
        "t.DESC_ROCHA || '   ' || coalesce(t.CLASSE_ROCHA, '') || '   ' || coalesce(t.SUBCLASSE_ROCHA, '') "
        "FROM BV_COMPOSICAO_FRAGMENTOS_ROCHA c "
        "JOIN BV_BB_NATUREZA_FRAGMENTO n ON n.COD_NATUREZA_FRAGMENTO = c.COD_NATUREZA_FRAGMENTO "
        "JOIN BB_TIPOS_ROCHA t ON t.COD_ROCHA = c.COD_TIPO_ROCHA "
        "WHERE c.COD_ROCHA_FRAG_MATR = ?1 ORDER BY c.COD_COMP_FRAG_TEMP");
    d.tabela = QStringLiteral("BV_COMPOSICAO_FRAGMENTOS_ROCHA");
    d.chave = QStringLiteral("COD_COMP_FRAG_TEMP");
    d.editor = abridorDe<frmRochas_ComposicaoFragmentos>();
    d.semDono = msgFragmentaria::semFragmentaria;
    composicoes = detalhe(d);
    corpo()->addWidget(composicoes);
}

bool frmRochas_Fragmentarias::confereMatrizRocha()
{
    // Read strictly at save, whatever reached the box (a paste, an access
    // key that skipped the focus-out check): anything but an empty box or a
    // whole number from 0 to 100 is refused with the box's own message and
    // emptied, never stored as something else.
    const auto estado = lePercentualMatriz(txtMR->text()).estado;
    if (estado == LeituraPercentualMatriz::Vazio || estado == LeituraPercentualMatriz::Ok)
        return true;
    txtMR->clear();
    return recusa(txtMR, msgFragmentaria::acimaDoValor);
}

void frmRochas_Fragmentarias::VALIDA_PERCENTUAL()
{
    const auto estado = lePercentualMatriz(txtMR->text()).estado;
    if (estado == LeituraPercentualMatriz::Vazio || estado == LeituraPercentualMatriz::Ok)
        return;
    // Emptied before the message: the box takes the focus back, and leaving
    // it again must find nothing to refuse. A text that is no whole number
    // goes without a message.
    txtMR->clear();
    if (estado == LeituraPercentualMatriz::AcimaDoValor) {
        MsgInformacao(msgFragmentaria::acimaDoValor);
        txtMR->setFocus();
    }
}

bool frmRochas_Fragmentarias::eventFilter(QObject *alvo, QEvent *evento)
{
    if (alvo == txtMR && saiuDaCaixa(evento))
        VALIDA_PERCENTUAL();
    return EditorDoHub::eventFilter(alvo, evento);
}
