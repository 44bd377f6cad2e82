#!/usr/bin/env python3
"""Prints the table rows of src/core/oksm_countries.cpp, the country classifier.

Made from Debian's iso-codes: the numeric, alpha-2 and alpha-3 codes of ISO 3166-1
and the Russian names of its translation, upper-cased. Where the national classifier
of the countries of the world has another short name, its name is taken; the two
entries the classifier adds to ISO 3166-1 are appended. The rows come in the order
of the Russian names, one a line, as the source file holds them:

    scripts/oksm_countries.py > rows.txt

Options --json FILE and --mo FILE point at other copies of the two files.
"""
import gettext
import json
import sys

JSON = "/usr/share/iso-codes/json/iso_3166-1.json"
MO = "/usr/share/locale/ru/LC_MESSAGES/iso_3166-1.mo"

# The classifier's short names where the translation says otherwise.
SHORT_NAMES = {
    "010": "АНТАРКТИДА",
    "016": "АМЕРИКАНСКОЕ САМОА",
    "068": "БОЛИВИЯ, МНОГОНАЦИОНАЛЬНОЕ ГОСУДАРСТВО",
    "086": "БРИТАНСКАЯ ТЕРРИТОРИЯ В ИНДИЙСКОМ ОКЕАНЕ",
    "092": "ВИРГИНСКИЕ ОСТРОВА (БРИТАНСКИЕ)",
    "096": "БРУНЕЙ-ДАРУССАЛАМ",
    "136": "ОСТРОВА КАЙМАН",
    "158": "ТАЙВАНЬ (КИТАЙ)",
    "166": "КОКОСОВЫЕ (КИЛИНГ) ОСТРОВА",
    "175": "МАЙОТТА",
    "180": "КОНГО, ДЕМОКРАТИЧЕСКАЯ РЕСПУБЛИКА",
    "222": "ЭЛЬ-САЛЬВАДОР",
    "238": "ФОЛКЛЕНДСКИЕ ОСТРОВА (МАЛЬВИНСКИЕ)",
    "248": "ЭЛАНДСКИЕ ОСТРОВА",
    "275": "ПАЛЕСТИНА, ГОСУДАРСТВО",
    "336": "ПАПСКИЙ ПРЕСТОЛ (ГОСУДАРСТВО - ГОРОД ВАТИКАН)",
    "364": "ИРАН (ИСЛАМСКАЯ РЕСПУБЛИКА)",
    "384": "КОТ Д'ИВУАР",
    "408": "КОРЕЯ, НАРОДНО-ДЕМОКРАТИЧЕСКАЯ РЕСПУБЛИКА",
    "410": "КОРЕЯ, РЕСПУБЛИКА",
    "498": "МОЛДОВА, РЕСПУБЛИКА",
    "534": "СЕН-МАРТЕН (НИДЕРЛАНДСКАЯ ЧАСТЬ)",
    "535": "БОНЭЙР, СИНТ-ЭСТАТИУС И САБА",
    "580": "СЕВЕРНЫЕ МАРИАНСКИЕ ОСТРОВА",
    "581": "МАЛЫЕ ТИХООКЕАНСКИЕ ОТДАЛЕННЫЕ ОСТРОВА СОЕДИНЕННЫХ ШТАТОВ",
    "583": "МИКРОНЕЗИЯ, ФЕДЕРАТИВНЫЕ ШТАТЫ",
    "598": "ПАПУА НОВАЯ ГВИНЕЯ",
    "612": "ПИТКЕРН",
    "626": "ТИМОР-ЛЕСТЕ",
    "643": "РОССИЯ",
    "652": "СЕН-БАРТЕЛЕМИ",
    "654": "СВЯТАЯ ЕЛЕНА, ОСТРОВ ВОЗНЕСЕНИЯ, ТРИСТАН-ДА-КУНЬЯ",
    "660": "АНГИЛЬЯ",
    "663": "СЕН-МАРТЕН (ФРАНЦУЗСКАЯ ЧАСТЬ)",
    "744": "ШПИЦБЕРГЕН И ЯН МАЙЕН",
    "784": "ОБЪЕДИНЕННЫЕ АРАБСКИЕ ЭМИРАТЫ",
    "792": "ТУРЦИЯ",
    "795": "ТУРКМЕНИЯ",
    "796": "ОСТРОВА ТЕРКС И КАЙКОС",
    "826": "СОЕДИНЕННОЕ КОРОЛЕВСТВО",
    "834": "ТАНЗАНИЯ, ОБЪЕДИНЕННАЯ РЕСПУБЛИКА",
    "840": "СОЕДИНЕННЫЕ ШТАТЫ",
    "862": "ВЕНЕСУЭЛА (БОЛИВАРИАНСКАЯ РЕСПУБЛИКА)",
    "876": "УОЛЛИС И ФУТУНА",
}

# The classifier's entries that ISO 3166-1 doesn't hold.
ADDED = [
    ("895", "АБХАЗИЯ", "AB", "ABH"),
    ("896", "ЮЖНАЯ ОСЕТИЯ", "OS", "OST"),
]


def countries(json_path=JSON, mo_path=MO):
    with open(json_path, encoding="utf-8") as f:
        iso = json.load(f)["3166-1"]
    with open(mo_path, "rb") as f:
        russian = gettext.GNUTranslations(f)
    rows = []
    for c in iso:
        code = c["numeric"]
        name = SHORT_NAMES.get(code) or russian.gettext(c["name"]).upper()
        rows.append((code, name, c["alpha_2"], c["alpha_3"]))
    rows.extend(ADDED)
    return sorted(rows, key=lambda row: row[1])


def main(argv):
    paths = {"--json": JSON, "--mo": MO}
    args = list(argv)
    while args:
        option = args.pop(0)
        if option not in paths or not args:
            sys.stderr.write("usage: oksm_countries.py [--json FILE] [--mo FILE]\n")
            return 2
        paths[option] = args.pop(0)
    for code, name, alpha2, alpha3 in countries(paths["--json"], paths["--mo"]):
        print('        {"%s", "%s", "%s", "%s"},' % (code, name, alpha2, alpha3))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
