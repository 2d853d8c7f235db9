#pragma once
// A unit list that follows its quantity box (a mining's annual production, a
// reserve's ore quantity): while the window edits, the list is enabled and
// its label starred exactly when the box holds a quantity, however it got
// there (typed, pasted, shown); otherwise, and while browsing, the list is
// disabled under its plain label. The unit chosen stays chosen either way.

#include <QObject>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;

class UnidadeQuantidade : public QObject {
    Q_OBJECT
public:
    // `texto`: the label's plain caption ("Unidade de produção"); the
    // starred one adds "*".
    UnidadeQuantidade(QLineEdit *quantidade, QComboBox *unidade, QLabel *rotulo, const QString &texto);

    // The window's mode switches call this (true: editing).
    void setEdicao(bool edicao);
    // Whether the list is open now: editing and a quantity in the box.
    bool aberta() const;

private:
    void atualiza();
    QLineEdit *m_quantidade;
    QComboBox *m_unidade;
    QLabel *m_rotulo;
    QString m_texto;
    bool m_edicao = false;
    int m_folga = -1;
};
