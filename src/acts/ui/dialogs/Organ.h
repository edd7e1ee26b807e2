#pragma once

#include "acts/ui/dialogs/RegisterRowDialog.h"

#include <QHash>

class QLineEdit;

// The organisation editor "Организация": name, bank details, head and accountant.
class TfmOrgan : public RegisterRowDialog
{
    Q_OBJECT

public:
    explicit TfmOrgan(UserInteraction &ui, QWidget *parent = nullptr);

    // The edit of a column of ORGAN, such as "NAME".
    QLineEdit *edit(const QString &field) const { return m_edits.value(field); }

protected:
    void showEvent(QShowEvent *event) override;
    void loadRow(const DataSet &dataSet) override;
    void storeRow(DataSet &dataSet) const override;

private:
    QHash<QString, QLineEdit *> m_edits;
};
