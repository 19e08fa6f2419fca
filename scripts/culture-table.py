#!/usr/bin/python3
"""Writes the web build's table of specific cultures (name, region, the region's currency), in
ICU's order, from Debian's ICU through PyICU (python3-icu): the same data the native build reads
from ICU at run time, which the browser's Intl does not give.

    scripts/culture-table.py OUT.inc
"""
import re
import sys

import icu

CODE = re.compile(r"^[A-Z]{3}$")


def main():
    rows = []
    for locale_id, locale in icu.Locale.getAvailableLocales().items():
        region = locale.getCountry()
        if not region:
            continue  # neutral: a language without a region
        symbols = icu.DecimalFormatSymbols(locale)
        currency = symbols.getSymbol(icu.DecimalFormatSymbols.kIntlCurrencySymbol)
        if not CODE.match(currency) or currency == "XXX":
            currency = ""  # an area with no currency of its own
        rows.append((locale.toLanguageTag(), region, currency))
    with open(sys.argv[1], "w", encoding="utf-8") as out:
        out.write(f"// Made by scripts/culture-table.py from ICU {icu.ICU_VERSION}: do not edit.\n")
        out.write("struct SpecificCulture {\n    std::string_view name, region, currency;\n};\n")
        out.write("constexpr SpecificCulture kSpecificCultures[] = {\n")
        for name, region, currency in rows:
            out.write(f'    {{"{name}", "{region}", "{currency}"}},\n')
        out.write("};\n")


if __name__ == "__main__":
    main()
