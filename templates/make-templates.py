#!/usr/bin/env python3
# Writes the report templates of templates/EXCEL: Excel web pages in Windows-1251
# that Excel and LibreOffice Calc both read. Edit the layout here and run it again.
# The visible columns add up to no more than the page's width within its margins
# (landscape A4: 1045 pixels, portrait: 715), so every form prints at full size;
# a total column holds a bold amount of 13 digits with its separators.
# What each program takes from a page:
# - Excel: the styles (widths of <col>, wrap, number formats, borders, page set-up
#   in @page and x:WorksheetOptions, print titles in x:ExcelName).
# - Calc: no styles; column widths from the width attributes of the cells of one
#   row, every cell wraps, bold from <b>, centring from align, a number from
#   sdval with its format from sdnum. The program's PDF applies the page set-up,
#   hidden columns and the borders of the bordered rows that Excel's markup gives.
import os
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'EXCEL')

STYLE = r"""<style>
<!--table
	{mso-displayed-decimal-separator:"\,";
	mso-displayed-thousand-separator:" ";}
@page
	{margin:.5in .4in .5in .4in;
	mso-header-margin:.3in;
	mso-footer-margin:.3in;
	mso-page-orientation:%(orient)s;}
td
	{padding:0px;
	mso-ignore:padding;
	color:black;
	font-size:10.0pt;
	font-weight:400;
	font-style:normal;
	font-family:"Times New Roman", serif;
	mso-number-format:General;
	text-align:general;
	vertical-align:bottom;
	border:none;
	white-space:nowrap;}
.title
	{font-size:13.0pt;
	font-weight:700;
	text-align:center;}
.subtitle
	{font-size:11.0pt;
	text-align:center;}
.right
	{text-align:right;
	font-size:8.0pt;}
.bold
	{font-weight:700;}
.head
	{font-weight:700;
	text-align:center;
	vertical-align:middle;
	white-space:normal;
	border:.5pt solid windowtext;
	background:#EDEDED;}
.txt
	{vertical-align:top;
	white-space:normal;
	border:.5pt solid windowtext;}
.qty
	{vertical-align:top;
	text-align:right;
	border:.5pt solid windowtext;
	mso-number-format:"0\.\#\#\#\#";}
.money
	{vertical-align:top;
	text-align:right;
	border:.5pt solid windowtext;
	mso-number-format:"\#\,\#\#0\.00";}
.razdel
	{font-weight:700;
	font-style:italic;
	white-space:normal;
	border:.5pt solid windowtext;}
.itog
	{font-weight:700;
	white-space:normal;
	border:.5pt solid windowtext;}
.itogqty
	{font-weight:700;
	text-align:right;
	border:.5pt solid windowtext;
	mso-number-format:"0\.\#\#\#\#";}
.itogmoney
	{font-weight:700;
	text-align:right;
	border:.5pt solid windowtext;
	mso-number-format:"\#\,\#\#0\.00";}
.hid
	{display:none;}
-->
</style>"""

def head(orient, body):
    # The table's headings are printed on every page: Excel's print titles, rows
    # counted from 1 as every <tr> of the page is a row.
    first = body[:body.index('<!--$TITLE_ROWS$-->')].count('<tr')
    last = first + body[body.index('<!--$TITLE_ROWS$-->'):body.index('<!--$END_TITLE_ROWS$-->')].count('<tr')
    body = body.replace('<!--$TITLE_ROWS$-->\n', '').replace('<!--$END_TITLE_ROWS$-->\n', '')
    return """<html xmlns:o="urn:schemas-microsoft-com:office:office"
xmlns:x="urn:schemas-microsoft-com:office:excel"
xmlns="http://www.w3.org/TR/REC-html40">

<head>
<meta http-equiv=Content-Type content="text/html; charset=windows-1251">
<meta name=ProgId content=Excel.Sheet>
<meta name=Generator content="Kamdor">
<title>$TITLE$</title>
""" + STYLE % {'orient': orient} + """
<!--[if gte mso 9]><xml>
 <x:ExcelWorkbook>
  <x:ExcelWorksheets>
   <x:ExcelWorksheet>
    <x:Name>$SHEET_NAME$</x:Name>
    <x:WorksheetOptions>
     <x:FitToPage/>
     <x:Print>
      <x:FitWidth>1</x:FitWidth>
      <x:FitHeight>0</x:FitHeight>
      <x:ValidPrinterInfo/>
      <x:PaperSizeIndex>9</x:PaperSizeIndex>
     </x:Print>
     <x:Selected/>
    </x:WorksheetOptions>
   </x:ExcelWorksheet>
  </x:ExcelWorksheets>
 </x:ExcelWorkbook>
 <x:ExcelName>
  <x:Name>Print_Titles</x:Name>
  <x:SheetIndex>1</x:SheetIndex>
  <x:Formula>=$SHEET_NAME$!$%d:$%d</x:Formula>
 </x:ExcelName>
</xml><![endif]-->
</head>

<body link=blue vlink=purple>
""" % (first + 1, last) + body

def cols(widths, hidden=(), calc_widths=None):
    out = []
    for i, w in enumerate(widths, 1):
        if i in hidden:
            out.append("<col width=0 style='display:none'>")
        else:
            out.append("<col width=%d style='width:%dpt'>" % (w, w * 3 // 4))
    # Calc takes column widths from the cells of one row, not from <col>: a first
    # row that Excel hides carries them (calc_widths: Calc shows hidden columns too,
    # the program's PDF hides them).
    sizes = "".join(" <td width=%d></td>\n" % w for w in (calc_widths or widths))
    return "<table x:str border=0 cellpadding=0 cellspacing=0 style='border-collapse:collapse;table-layout:fixed'>\n" + \
        "\n".join(out) + "\n<tr height=0 style='display:none'>\n" + sizes + "</tr>\n"

def line(text, span, cls=None):
    return "<tr>\n" + cell(cls, text, " colspan=%d" % span) + "</tr>\n"

# Calc's number formats of the numeric classes (Excel's are in the styles):
# the value is read with a full stop, shown in the reader's own regional format.
# Numbers, codes and units of the text cells stay text ("@"), as Excel shows them.
SDNUM = {'money': '1033;0;#,##0.00', 'itogmoney': '1033;0;#,##0.00', 'qty': '1033;0;General', 'itogqty': '1033;0;General',
         'txt': '1033;0;@', 'txt bold': '1033;0;@', 'itog': '1033;0;@', 'razdel': '1033;0;@'}
TOP = ('txt', 'txt bold', 'qty', 'money')
BOLD = ('head', 'itog', 'itogmoney', 'itogqty', 'razdel', 'title', 'txt bold', 'bold')
CENTRE = ('head', 'title', 'subtitle')

def cell(cls, text, extra=""):
    attrs = extra
    if cls:
        attrs += " class=%s" % (cls if ' ' not in cls else "'%s'" % cls)
        if cls in SDNUM and text.startswith('$'):
            attrs += ' sdnum="%s"' % SDNUM[cls]
        if cls in CENTRE:
            attrs += " align=center"
        if cls in TOP:
            attrs += " valign=top"
    # A placeholder of a numeric cell follows its tag's ">" directly.
    if text and cls in BOLD and not ('money' in cls or 'qty' in cls):
        text = "<b>%s</b>" % text
    return " <td%s>%s</td>\n" % (attrs, text)

def row(cells):
    return "<tr>\n" + "".join(cell(c, t) for c, t in cells) + "</tr>\n"

def titled(rows):
    return '<!--$TITLE_ROWS$-->\n' + rows + '<!--$END_TITLE_ROWS$-->\n'

def hid(cls, hidden, i):
    return 'hid' if i in hidden else cls

def end():
    return "</table>\n\n</body>\n\n</html>\n"

def write_cp1251(name, text):
    with open(os.path.join(OUT, name), 'wb') as f:
        f.write(text.replace('\n', '\r\n').encode('cp1251'))

def sign(span):
    return ("<tr>\n <td colspan=%d></td>\n</tr>\n" % span) + line("Составил: ____________________ $FIO_1$", span) + \
        line("Проверил: ____________________ $FIO_2$", span)

def act_header(span, what):
    return line("Заказчик: $ZAK_NAME$", span - 2) .replace("</tr>", " <td colspan=2 class=right>$TITUL_NUM$</td>\n</tr>") + \
        line("Генподрядчик: $GEN_NAME$", span) + line("Стройка: $STR_NAME$", span) + line("Объект: $OB_NAME$", span) + \
        line("", span) + line("$TITLE$ № $AKT_NUM$", span, 'title') + line(what + " $AKT_MONTH$", span, 'subtitle') + \
        line("по смете: $SM_NAME$", span, 'subtitle') + line("", span)

# ---------- F5
f5 = head('landscape', cols([40, 80, 420, 55, 65, 85, 125, 140]) + act_header(8, "выполненных работ за") + \
    titled(row([('head', h) for h in ["№ п/п", "Шифр", "Наименование работ и затрат", "Ед. изм.", "Норма расхода", "Кол-во", "Цена, сум", "Сумма, сум"]])) + \
    "<!--$BEGIN_RAZDEL$-->\n" + row([('razdel', ''), ('razdel', ''), ('razdel', '$RAZDEL_NAME$'), ('razdel', ''), ('razdel', ''), ('razdel', ''), ('razdel', ''), ('razdel', '')]) + "<!--$END_RAZDEL$-->\n" + \
    "<!--$BEGIN_TABLE$-->\n" + row([('txt bold', '$T_1$'), ('txt bold', '$T_2$'), ('txt bold', '$T_3$'), ('txt', '$T_4$'), ('txt', ''), ('qty', '$T_6$'), ('money', '$T_7$'), ('money', '$T_8$')]) + "<!--$END_TABLE$-->\n" + \
    "<!--$BEGIN_RESURS$-->\n" + row([('txt', '$R_1$'), ('txt', '$R_2$'), ('txt', '$R_3$'), ('txt', '$R_4$'), ('qty', '$R_5$'), ('qty', '$R_6$'), ('money', '$R_7$'), ('money', '$R_8$')]) + "<!--$END_RESURS$-->\n" + \
    "<!--$BEGIN_ITOG$-->\n" + row([('itog', '$I_1$'), ('itog', '$I_2$'), ('itog', '$I_3$'), ('itog', '$I_4$'), ('itog', '$I_5$'), ('itog', '$I_6$'), ('itog', '$I_7$'), ('itogmoney', '$I_8$')]) + "<!--$END_ITOG$-->\n" + \
    sign(8) + end())
write_cp1251('Ф5.xls', f5)

# ---------- Мех
mex = head('portrait', cols([35, 65, 220, 75, 40, 40, 110, 130]) + act_header(8, "расхода машин и механизмов за") + \
    titled("<tr>\n" + "".join(cell('head', h) for h in ["№ п/п", "Код ресурса", "Наименование машин и механизмов", "Кол-во, маш.-ч"]) +
           cell('head', "Примечание", " colspan=2") + "".join(cell('head', h) for h in ["Цена, сум", "Сумма, сум"]) + "</tr>\n") + \
    "<!--$BEGIN_RAZDEL$-->\n" + row([('razdel', '')] * 2 + [('razdel', '$RAZDEL_NAME$')] + [('razdel', '')] * 5) + "<!--$END_RAZDEL$-->\n" + \
    "<!--$BEGIN_TABLE$-->\n" + row([('txt', '$T_1$'), ('txt', '$T_2$'), ('txt', '$T_3$'), ('qty', '$T_4$'), ('qty', '$T_5$'), ('qty', '$T_6$'), ('money', '$T_7$'), ('money', '$T_8$')]) + "<!--$END_TABLE$-->\n" + \
    "<!--$BEGIN_ITOG$-->\n" + row([('itog', '$I_1$'), ('itog', '$I_2$'), ('itog', '$I_3$'), ('itogqty', '$I_4$'), ('itog', '$I_5$'), ('itog', '$I_6$'), ('itog', '$I_7$'), ('itogmoney', '$I_8$')]) + "<!--$END_ITOG$-->\n" + \
    sign(8) + end())
write_cp1251('Мех.xls', mex)

# ---------- Труд
trud = head('portrait', cols([40, 350, 110, 100, 110]) + \
    line("Заказчик: $ZAK_NAME$", 3).replace("</tr>", " <td colspan=2 class=right>$TITUL_NUM$</td>\n</tr>") + line("Генподрядчик: $GEN_NAME$", 5) + \
    line("Стройка: $STR_NAME$", 5) + line("", 5) + line("СВОДНАЯ ВЕДОМОСТЬ ЗАТРАТ ТРУДА РАБОЧИХ", 5, 'title') + line("", 5) + \
    titled("<tr>\n" + "".join(cell('head', h) for h in ["№ п/п", "Объект, смета", "Затраты труда, чел.-час"]) + cell('head', "Примечание", " colspan=2") + "</tr>\n") + \
    "<!--$BEGIN_RAZDEL$-->\n" + row([('razdel', ''), ('razdel', '$RAZDEL_NAME$'), ('razdel', ''), ('razdel', ''), ('razdel', '')]) + "<!--$END_RAZDEL$-->\n" + \
    "<!--$BEGIN_TABLE$-->\n" + row([('txt bold', '$T_1$'), ('txt bold', '$T_2$'), ('qty', '$T_3$'), ('money', '$T_4$'), ('money', '$T_5$')]) + "<!--$END_TABLE$-->\n" + \
    "<!--$BEGIN_RESURS$-->\n" + row([('txt', '$R_1$'), ('txt', '$R_2$'), ('qty', '$R_3$'), ('money', '$R_4$'), ('money', '$R_5$')]) + "<!--$END_RESURS$-->\n" + \
    "<!--$BEGIN_ITOG$-->\n" + row([('itog', '$I_1$'), ('itog', '$I_2$'), ('itogqty', '$I_3$'), ('itogmoney', '$I_4$'), ('itogmoney', '$I_5$')]) + "<!--$END_ITOG$-->\n" + \
    sign(5) + end())
write_cp1251('Труд.xls', trud)

# ---------- the 16 columns of F3 and the materials statement
HIDDEN = (5, 7, 11, 12, 13)
W16 = [35, 195, 45, 80, 0, 140, 0, 80, 55, 140, 0, 0, 0, 80, 55, 140]
# the statement's average prices are amounts, F3's shares short numbers
W16_MAT = [35, 155, 40, 75, 0, 130, 0, 75, 100, 130, 0, 0, 0, 75, 100, 130]

def calc_widths(widths):
    # In Calc each hidden column is as wide as the column it repeats.
    repeats = {5: 4, 7: 6, 11: 8, 12: 9, 13: 10}
    return [widths[repeats[i] - 1] if i in repeats else w for i, w in enumerate(widths, 1)]

def f3like(top_rows, second, foot, num_table_4_5, money_cols, widths):
    # heading of the table: two rows
    h1 = "<tr>\n" + "".join(cell(c, t, " rowspan=2") for c, t in [
        ('head', '№ п/п'), ('head', 'Наименование работ'), ('head', 'Ед. изм.'), ('head', 'Кол-во по смете'),
        ('hid', ''), ('head', 'Стоимость по смете, сум'), ('hid', '')]) + \
        cell('head', second[0], " colspan=3") + cell('hid', '', " colspan=3") + cell('head', 'За отчетный месяц', " colspan=3") + "</tr>\n"
    h2 = "<tr>\n" + "".join(cell(c, t) for c, t in [
        ('head', 'Кол-во'), ('head', second[1]), ('head', 'Сумма, сум'), ('hid', ''), ('hid', ''), ('hid', ''),
        ('head', 'Кол-во'), ('head', second[1]), ('head', 'Сумма, сум')]) + "</tr>\n"
    def r16(letter, classes):
        cells = []
        for i in range(1, 17):
            cls = classes(i)
            cells.append((hid(cls, HIDDEN, i), '$%s_%d$' % (letter, i)))
        return row(cells)
    def numcls(i):
        if i <= 3: return 'txt'
        return 'money' if i in money_cols else 'qty'
    def tabcls(i):
        if i <= 3: return 'txt bold'
        if i in (4, 5) and not num_table_4_5: return 'txt'
        return 'money' if i in money_cols else 'qty'
    razdel = row([('razdel', ''), ('razdel', '$RAZDEL_NAME$')] + [(hid('razdel', HIDDEN, i), '') for i in range(3, 17)])
    itog_cells = [('itog', ''), ('itog', '$ITOG_NAME$')]
    for i in range(3, 17):
        if i in money_cols:
            itog_cells.append((hid('itogmoney', HIDDEN, i), '$I_%d$' % i))
        else:
            itog_cells.append((hid('itog', HIDDEN, i), '$I_%d$' % i))
    body = titled(h1 + h2) + \
        "<!--$BEGIN_RAZDEL$-->\n" + razdel + "<!--$END_RAZDEL$-->\n" + \
        "<!--$BEGIN_TABLE$-->\n" + r16('T', tabcls) + "<!--$END_TABLE$-->\n" + \
        "<!--$BEGIN_RESURS$-->\n" + r16('R', numcls) + "<!--$END_RESURS$-->\n" + \
        "<!--$BEGIN_ITOG$-->\n" + row(itog_cells) + "<!--$END_ITOG$-->\n"
    return head('landscape', cols(widths, HIDDEN, calc_widths(widths)) + top_rows + body + foot + end())

# ---------- materials statement
mat_top = line("Стройка: $STR_NAME$", 14).replace("</tr>", " <td colspan=2 class=right>$TITUL_NUM$</td>\n</tr>") + line("", 16) + \
    line("СПРАВКА О РАСХОДЕ МАТЕРИАЛОВ", 16, 'title') + line("$TITLE$", 16, 'subtitle') + line("", 16)
# the statement's prices (9, 12, 15) are money, F3's shares there are not
mat = f3like(mat_top, ("С начала строительства", "Средняя цена, сум"), "", True, (6, 7, 9, 10, 12, 13, 15, 16), W16_MAT)
mat = mat.replace("Наименование работ", "Наименование материалов")
write_cp1251('Ф3_мат.xls', mat)

# ---------- F3 with its invoice
party = lambda who, p: \
    line("<b>%s:</b> $%s_NAME$" % (who, p), 16) + line("Адрес: $%s_ADRES$, телефон: $%s_TELEFON$" % (p, p), 16) + \
    line("Р/с: $%s_RS$ в банке $%s_BANK$, МФО: $%s_MFO$" % (p, p, p), 16) + \
    line("ИНН: $%s_INN$, ОКОНХ: $%s_OKONX$, рег. код плательщика НДС: $%s_NDS_INN$" % (p, p, p), 16)
f3_top = line("", 14).replace("</tr>", " <td colspan=2 class=right>$TITUL_NUM$</td>\n</tr>") + \
    line("СЧЕТ-ФАКТУРА № $SF_NUM$ от $SF_DATE$", 16, 'title') + \
    line("к договору № $SF_DOGOVOR$ на сумму $SF_DOG_SUM$ сум", 16, 'subtitle') + line("", 16) + \
    party("Поставщик (генподрядчик)", "GEN") + line("", 16) + party("Покупатель (заказчик)", "ZAK") + line("", 16) + \
    line("АКТ ВЫПОЛНЕННЫХ РАБОТ", 16, 'title') + \
    line("за период с $SF_DATE_B$ по $SF_DATE_E$", 16, 'subtitle') + line("Объект: $SF_OBEKT$", 16, 'subtitle') + line("", 16)
f3_foot = line("", 16) + line("<b>Всего к оплате:</b> $SF_SUMMA$", 16) + line("", 16) + \
    row([('', ''), ('bold', 'Генподрядчик'), ('', ''), ('', ''), ('', ''), ('bold', 'Заказчик')]) + \
    row([('', ''), ('', 'Руководитель ____________ $FIO_GEN_R$'), ('', ''), ('', ''), ('', ''), ('', 'Руководитель ____________ $FIO_ZAK_R$')]) + \
    row([('', ''), ('', 'Гл. бухгалтер ____________ $FIO_GEN_B$'), ('', ''), ('', ''), ('', ''), ('', 'Гл. бухгалтер ____________ $FIO_ZAK_B$')])
f3 = f3like(f3_top, ("С начала строительства", "Доля"), f3_foot, False, (6, 7, 10, 13, 16), W16)
write_cp1251('Ф3.xls', f3)
