#pragma once

#include "calc/TypesPTO.h"

#include <QDialog>
#include <vector>

class QLineEdit;

// The source-data dialog "Исходные данные": the sixteen coefficients of a project.
class TfmAktKoof : public QDialog
{
    Q_OBJECT

public:
    explicit TfmAktKoof(QWidget *parent = nullptr);

    // Shows the values; on OK reads every edit (0 when unreadable) into iDat and returns 1,
    // otherwise leaves iDat as it was and returns 2.
    int ShowKoof(IDataType &iDat);

    // The edit of a field, such as "SkladMat".
    QLineEdit *edit(const QString &field) const;

private:
    struct FieldEdit
    {
        double IDataType::*field;
        QLineEdit *edit;
    };
    std::vector<FieldEdit> m_edits;
};
