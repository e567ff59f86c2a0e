// Typing in the fields and the results: what the page shows equals what
// cpstab prints, at the margin's bounds too, a field's error stops the
// results, the answer shown is the last change's, hostile text stays text,
// Compute L and the margin in percent of the length.
import assert from "node:assert/strict";
import { it } from "node:test";
import { closePage, reload } from "./browser.mjs";
import { EXAMPLE, EXAMPLE_VALUES, fileOf, linkWith, valuesWith, withValue } from "./designs.mjs";
import { assertShowsNative } from "./native.mjs";
import { PAGE } from "./setup.mjs";
import { act, followLink, openFile, setField, shown } from "./signals.mjs";

const NO_RESULTS = Array(6).fill("—");
const FINLESS = (margin) =>
  "Unstable: the rocket has no fins' force (no fins, or fins of no span), so its centre of pressure is the " +
  `nose's own and nothing behind the centre of gravity holds it straight; the margin is ${margin}. Do not fly it as it is.`;

export function resultsTests({ openPage }) {
  it("opens on the worked example with cpstab's results", async () => {
    const page = await openPage();
    const view = await shown(page);
    assert.deepEqual(view.fields, EXAMPLE_VALUES);
    assert.equal(view.dataFile, EXAMPLE);
    assertShowsNative(view, EXAMPLE);
    assert.equal(view.verdictClass, "stable");
    assert.equal(view.verdict, "Stable: the margin is 3.09 calibers (21 % of the length).");
    // The table keeps every digit; the verdict rounds as the drawing does.
    assert.equal(view.results[5], "3.09114672349406");
    assert.ok(view.drawing.includes("SM = 3.09 calibers, 21 % of the length"), "the drawing's margin");
    await closePage(page);
  });

  {
    // CG = XCP - k D with XCP = 47.36458689397623 and D = 4 (from
    // tests/barrowman_reference.py) puts SM at k, and the margin at
    // (XCP - CG) / 59 of the length (Python's floats).
    const cases = [
      [
        { CG: "47.36458689397623" },
        "marginal",
        "Marginal: the margin is 0 calibers (0 % of the length), less than 1; the usual aim is 1 to 2.",
      ],
      [
        { CG: "47.36458689397624" },
        "unstable",
        "Unstable: the margin is -1.78e-15 calibers (-1.2e-14 % of the length); the centre of pressure lies ahead of the centre of gravity. Do not fly it as it is.",
      ],
      [{ CG: "43.36458689397623" }, "stable", "Stable: the margin is 1 caliber (6.78 % of the length)."],
      [
        { CG: "43.36458689397624" },
        "marginal",
        "Marginal: the margin is 0.999999999999998 calibers (6.78 % of the length), less than 1; the usual aim is 1 to 2.",
      ],
      [{ CG: "31.36458689397623" }, "stable", "Stable: the margin is 4 calibers (27.1 % of the length)."],
      [
        { CG: "31.364586893976227" },
        "overstable",
        "Overstable: the margin is 4.000000000000001 calibers (27.1 % of the length), more than 4; it will turn into the wind.",
      ],
      [{ D: "0" }, "none", "No verdict: D is 0, and the equations mean nothing unless D is greater than 0."],
      [{ CG: "1.7e308", D: "1e-300" }, "none", "No verdict: the margin SM cannot be worked out from these values."],
      [{ A: "0" }, "none", "No verdict: A is 0, and the equations mean nothing unless A is greater than 0."],
      [{ N: "-3" }, "none", "No verdict: N is -3, and the equations mean nothing unless N is 0 or more."],
      // No fins and fins of no span are the same rocket: XCP = XN = 4.7,
      // the rocket ending with its root chord at 58, unstable even with the
      // centre of gravity ahead of XN (a margin of 0.675).
      ...[{ N: "0" }, { S: "0" }].flatMap((finless) => [
        [finless, "unstable", FINLESS("-7.58 calibers (-52.2 % of the length)")],
        [{ ...finless, CG: "2" }, "unstable", FINLESS("0.675 calibers (4.66 % of the length)")],
      ]),
      [{ S: "-1" }, "none", "No verdict: S is -1, and the equations mean nothing unless S is 0 or more."],
      [
        { CG: "-inf" },
        "none",
        "No verdict: CG is -Infinity, and the equations mean nothing unless CG is a number, neither infinite nor undefined.",
      ],
    ];
    for (const [changes, verdictClass, verdict] of cases) {
      const name = JSON.stringify(changes);
      it(`gives the core's verdict at the margin's bounds, and none where the equations fail: ${name}`, async () => {
        const page = await openPage();
        await followLink(page, linkWith(changes));
        const view = await shown(page);
        assert.equal(view.verdictClass, verdictClass, name);
        assert.equal(view.verdict, verdict, name);
        assertShowsNative(view, fileOf(valuesWith(changes)), name);
        await closePage(page);
      });
    }
  }

  {
    const quoted = (text) => `"${text}"`;
    const cases = [
      ["S", "12 5", 'S must be one number: "12 5" holds two'],
      ["CG", "35 5", 'CG must be one number: "35 5" holds two'],
      ["A", "8 4", 'A must be one number: "8 4" holds two'],
      ["S", "12 cm", 'S must be one number: "12 cm" holds two'],
      ["S", "12 cm²", 'S must be one number: "12 cm²" holds two'],
      ["S", "1 2 3", 'S must be one number: "1 2 3" holds three'],
      ["S", "3*2", 'S must be one number: "3*2" is a repeat count, which in a data file stands for 3 values'],
      ["S", "5/", 'S must be one number: "5/" holds a slash, which in a data file ends the values'],
      ["S", "12,", 'S must be one number: "12," holds a comma, which in a data file separates values'],
      ["S", "abc", 'S must be a number, found "abc"'],
      [
        "S",
        "1,500",
        'S must be one number: "1,500" is 1.5 with a decimal comma but 1500 with a comma between thousands; write 1.5 with a point, or 1500',
      ],
      ["S", "1e400", 'S must be a number no larger in magnitude than 1.7976931348623157e308, found "1e400"'],
      ["N", "3.5", 'N must be a whole number, found "3.5"'],
      ["N", "3,5", 'N must be a whole number, found "3,5"'],
      ["N", "3 4", 'N must be one whole number: "3 4" holds two'],
      ["N", "", "N must be one whole number: the field is empty"],
      ["LL", "", "LL must be one number: the field is empty"],
      ["S", "   ", "S must be one number: the field is empty"],
      ["D", "", "D must be one number: the field is empty"],
      ["CG", "", "CG must be one number: the field is empty"],
      [
        "CG",
        "1".repeat(1001),
        `CG must be a number, found a text longer than 1000 characters: ${quoted("1".repeat(40) + "...")}`,
      ],
    ];
    for (const [field, text, error] of cases) {
      const name = `${field} = ${JSON.stringify(text.slice(0, 20))}`;
      it(`checks each field alone: an error of that field and no results for ${name}`, async () => {
        const page = await openPage();
        await setField(page, field, text);
        const view = await shown(page);
        assert.equal(view.fieldErrors[field], error, name);
        assert.deepEqual(view.invalid, [field], `${name}: only the field is marked`);
        assert.deepEqual(
          Object.entries(view.fieldErrors)
            .filter(([, words]) => words)
            .map(([f]) => f),
          [field],
          name,
        );
        assert.deepEqual(view.results, NO_RESULTS, name);
        assert.equal(view.verdictClass, "none", name);
        assert.equal(view.verdict, `No results: ${error}.`, name);
        assert.deepEqual(view.advice, [], name);
        assert.equal(view.diagnostic, "", `${name}: no data file was read`);
        assert.equal(view.drawing, null, `${name}: no drawing`);
        assert.equal(view.dataFile, "", name);
        assert.equal(view.address, linkWith({ [field]: text }), `${name}: the link holds the text as typed`);
        await closePage(page);
      });
    }
    // Two fields wrong: both marked, and the first in file order said.
    it("checks each field alone: two fields wrong are both marked, and the first in file order said", async () => {
      const page = await openPage();
      await setField(page, "S", "12 5");
      await setField(page, "D", "");
      const view = await shown(page);
      assert.deepEqual(view.invalid, ["S", "D"]);
      assert.equal(view.verdict, 'No results: S must be one number: "12 5" holds two.');
      await closePage(page);
    });
    // One value, with blanks around it or in a form of its own: the data
    // file holds it without the blanks, and the results are cpstab's.
    const good = [
      ["S", " 12 ", "12", ""],
      ["S", "+1.2D1", "+1.2D1", ""],
      ["S", "12,5", "12.5", "read as 12.5"],
      ["CG", "35,5", "35.5", "read as 35.5"],
      ["S", "1,5e1", "1.5e1", "read as 1.5e1"],
      ["CG", "0." + "0".repeat(230) + "35e232", "0." + "0".repeat(230) + "35e232", ""],
    ];
    for (const [field, text, value, note] of good) {
      const name = `${field} = ${JSON.stringify(text.slice(0, 20))}`;
      it(`checks each field alone: one value for ${name}, and cpstab's results`, async () => {
        const page = await openPage();
        await setField(page, field, text);
        const view = await shown(page);
        assert.deepEqual(view.invalid, [], name);
        assert.equal(view.fieldNotes[field], note, name);
        const data = withValue(field, value);
        assert.equal(view.dataFile, data, name);
        assertShowsNative(view, data, name);
        assert.equal(view.address, linkWith({ [field]: value }), name);
        await closePage(page);
      });
    }
  }

  it("reads a decimal comma as a point, in the data file, the link and the kept design", async () => {
    const page = await openPage();
    await setField(page, "S", "12,5");
    let view = await shown(page);
    assert.equal(view.fieldNotes.S, "read as 12.5");
    assert.equal(view.verdictClass, "overstable");
    assert.equal(
      view.verdict,
      "Overstable: the margin is 4.24 calibers (28.8 % of the length), more than 4; it will turn into the wind.",
    );
    assert.equal(view.dataFile, "10\n2 3\n8 4 12.5 5 7 50 4 35 4\n");
    const link = view.address;
    assert.equal(link, linkWith({ S: "12.5" }));
    await reload(page);
    view = await shown(page);
    assert.equal(view.fields[5], "12,5", "the kept design holds the text as typed");
    assert.equal(view.fieldNotes.S, "read as 12.5");
    assert.equal(view.address, link, "and the address the point");
    await closePage(page);
  });

  it("shows the answer to the last change when an earlier one comes later", async () => {
    // The page program's run for the first change is held until the second
    // change is shown.
    const page = await openPage(PAGE, {
      beforeLoad: (p) =>
        p.evaluateOnNewDocument(() => {
          const instantiate = WebAssembly.instantiate;
          window.held = [];
          WebAssembly.instantiate = (...args) => {
            const started = instantiate(...args);
            if (!window.holdNext) return started;
            window.holdNext = false;
            return new Promise((resolve) => window.held.push(() => started.then(resolve)));
          };
        }),
    });
    await page.evaluate(() => {
      window.holdNext = true;
      const field = document.getElementById("field-CG");
      field.value = "60";
      field.dispatchEvent(new Event("input", { bubbles: true }));
    });
    await setField(page, "CG", "45");
    await act(page, () => page.evaluate(() => window.held.forEach((release) => release())));
    const view = await shown(page);
    assert.equal(view.fields[10], "45");
    assertShowsNative(view, withValue("CG", "45"));
    assert.equal(view.verdictClass, "marginal");
    await closePage(page);
  });

  // Text that would run, or load an image, if it were taken for markup;
  // once shown, none of it has run and the page holds no image and only
  // its own script.
  const hostile = '<img src=x onerror="window.pwned=1"><script>window.pwned=2</script>';
  const assertRanNone = async (page) => {
    const counts = await page.evaluate(() => ({
      pwned: window.pwned ?? null,
      images: document.images.length,
      scripts: document.scripts.length,
    }));
    assert.deepEqual(counts, { pwned: null, images: 0, scripts: 1 });
  };

  it("shows hostile text in a link as text and runs none of it", async () => {
    const page = await openPage(PAGE + linkWith({ LL: hostile }));
    const view = await shown(page);
    assert.equal(view.fields[0], hostile, "a link's text is shown as typed");
    assert.ok(view.fieldErrors.LL.startsWith('LL must be one number: "<img src=x onerror='), view.fieldErrors.LL);
    await assertRanNone(page);
    await closePage(page);
  });

  it("shows hostile text in a field as text and runs none of it", async () => {
    const page = await openPage();
    await setField(page, "LL", hostile);
    const view = await shown(page);
    assert.equal(view.fields[0], hostile);
    assert.ok(view.fieldErrors.LL.startsWith('LL must be one number: "<img'), view.fieldErrors.LL);
    await assertRanNone(page);
    await closePage(page);
  });

  it("shows hostile text in a data file's notes as text and runs none of it", async () => {
    const page = await openPage();
    await openFile(page, "dadoscp.txt", Buffer.from(`10\n2 3\n8 4 6 5 7 50 4 35 4 ${hostile}\n`));
    const view = await shown(page);
    assert.ok(view.dataFile.includes("<script>"));
    await assertRanNone(page);
    await closePage(page);
  });

  it("shows hostile text in a data file's values as text and runs none of it", async () => {
    const page = await openPage();
    await openFile(page, "dadoscp.txt", Buffer.from("<script>window.pwned=3</script>\n2 3\n"));
    const view = await shown(page);
    assert.ok(view.message.includes("<script>"), view.message);
    await assertRanNone(page);
    await closePage(page);
  });

  it("computes L from A, B, S and M only when asked", async () => {
    const page = await openPage();
    await setField(page, "M", "9");
    assert.equal((await shown(page)).fields[7], "7", "L changes only when asked");
    await act(page, () => page.click("#compute-L"));
    const view = await shown(page);
    // sqrt((9 + 4/2 - 8/2)^2 + 6^2) = sqrt(85) = 9.219544457292887, from
    // Python's floats; 9.2 lies within 1 % of it and moves SM by 0.0015
    // calibers, 9 by 0.017 (barrowman_reference.py): L is 9.2.
    assert.equal(view.fields[7], "9.2");
    assert.equal(view.message, "L is now 9.2, the mid-chord line that A, B, S and M give.");
    assertShowsNative(view, fileOf(valuesWith({ M: "9", L: "9.2" })));
    assert.deepEqual(view.advice, [], "no advice on L");
    await closePage(page);
  });

  it("computes no L until A, B, S and M each hold one number, and says so", async () => {
    const page = await openPage();
    await setField(page, "M", "9");
    await act(page, () => page.click("#compute-L"));
    await setField(page, "S", "6 cm");
    await act(page, () => page.click("#compute-L"));
    const view = await shown(page);
    assert.equal(view.fields[7], "9.2");
    assert.equal(view.message, "L cannot be computed until A, B, S and M each hold one number.");
    await closePage(page);
  });

  it("gives the margin in percent of the length beside calibers wherever it gives the margin", async () => {
    const page = await openPage();
    await act(page, () => page.select("#unit", "cm"));
    const view = await shown(page);
    assert.equal(view.verdict, "Stable: the margin is 3.09 calibers (21 % of the length).");
    assert.equal(view.lengthNote, "The length is 59 cm, from the nose tip to the end of the body.");
    assert.equal(view.summary, "Stable: 3.09 calibers, 21 % of the length.");
    assert.equal(view.announced, view.summary);
    const meaning = await page.$eval("#result-SM td:nth-child(3)", (cell) => cell.textContent);
    assert.ok(meaning.endsWith("calibers); 21 % of the length"), meaning);
    assert.ok(view.drawing.includes(">SM = 3.09 calibers, 21 % of the length<"), "the drawing's label");
    assert.ok(
      view.caption.includes(
        "The margin, 3.09 calibers, is 21 % of the length from the nose tip to the end of the body, 59 cm.",
      ),
    );
    assert.ok(view.drawingText.endsWith("Stable: 3.09 calibers, 21 % of the length."), view.drawingText);
    await closePage(page);
  });

  it("gives no share of the length where it gives no verdict", async () => {
    const page = await openPage();
    await act(page, () => page.select("#unit", "cm"));
    await setField(page, "A", "0");
    const none = await shown(page);
    assert.equal(none.lengthNote, "");
    assert.ok(!none.verdict.includes("%"), none.verdict);
    await closePage(page);
  });
}
