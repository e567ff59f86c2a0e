// Links and the kept design: a link loads a design or is refused without a
// change, the design kept from the last visit likewise, and the link is
// copied and shared.
import assert from "node:assert/strict";
import { it } from "node:test";
import { closePage, reload } from "./browser.mjs";
import { EXAMPLE, EXAMPLE_VALUES, NAMES, fileOf, linkOf, linkWith, valuesWith, withValue } from "./designs.mjs";
import { assertShowsNative } from "./native.mjs";
import { PAGE } from "./setup.mjs";
import { act, followLink, setField, shown } from "./signals.mjs";

export function linksTests({ openPage }) {
  it("opens an address that ends in an empty # as one without a link", async () => {
    const page = await openPage(`${PAGE}#`);
    const view = await shown(page);
    assert.deepEqual(view.fields, EXAMPLE_VALUES);
    assert.equal(view.message, "");
    await closePage(page);
  });

  it("keeps a long value over a reload and in its link", async () => {
    const long = "0." + "0".repeat(230) + "35e232";
    const page = await openPage();
    await setField(page, "CG", long);
    const link = (await shown(page)).address;
    await reload(page);
    let view = await shown(page);
    assert.equal(view.fields[10], long, "the kept design holds it");
    assert.equal(view.message, "");
    await closePage(page);
    const other = await openPage(PAGE + link);
    view = await shown(other);
    assert.equal(view.fields[10], long, "the link holds it");
    assert.equal(view.message, "");
    assertShowsNative(view, withValue("CG", long));
    await closePage(other);
  });

  it("loads a link followed before the address has caught up with the last change", async () => {
    const page = await openPage();
    await setField(page, "CG", "41.5");
    // A pagehide writes the address at once, as its pause would end, after
    // the link is in the address and before its hashchange is answered.
    const link = linkWith({ CG: "47.36458689397623" });
    await act(page, () =>
      page.evaluate((hash) => {
        location.hash = hash;
        window.dispatchEvent(new Event("pagehide"));
      }, link),
    );
    const view = await shown(page);
    assert.equal(view.fields[10], "47.36458689397623");
    assert.equal(view.verdictClass, "marginal");
    assertShowsNative(view, withValue("CG", "47.36458689397623"));
    await closePage(page);
  });

  it("loads a link pasted into the open page, and refuses every bad one without a change", async () => {
    const allBut = (name) =>
      NAMES.filter((other) => other !== name).map((other) => [other, valuesWith()[NAMES.indexOf(other)]]);
    const fields = "none of the fields LL, T, N, A, B, S, M, L, YFO, D, CG and DMAX";
    const blanks = "%20".repeat(150);
    const bad = [
      [linkOf(allBut("CG")), "it has no value for CG"],
      [linkWith({}) + "&X=1", `it names "X", which is ${fields}`],
      [linkWith({}) + "&S=7", "it gives S twice"],
      [linkOf([...allBut("CG"), ["cg", "35"]]), `it names "cg", which is ${fields}`],
      ["#%%%", `it names "%%%", which is ${fields}`],
      ["#&", "it holds no values"],
      [linkWith({ T: "4" }), "T must be 1 (conical), 2 (ogive) or 3 (parabolic), found 4"],
      [linkWith({ T: "0" }), "T must be 1 (conical), 2 (ogive) or 3 (parabolic), found 0"],
      [linkWith({ T: "2.0" }), 'T must be a whole number, found "2.0"'],
      [linkWith({ S: "" }), "S must be one number: the field is empty"],
      [linkWith({ LL: "1\n2" }), 'LL must be one number: "1\\n2" holds two'],
      [
        linkWith({ CG: "5".repeat(1001) }),
        `CG must be a number, found a text longer than 1000 characters: "${"5".repeat(40)}..."`,
      ],
      [
        "#LL=10&T=1&N=3&A=7&B=3&S=5.5&M=4&L=5.85&YFO=50&D=3.3" + blanks + "43&CG=60&DMAX=3.3",
        `D must be one number: "3.3${" ".repeat(37)}..." holds two`,
      ],
    ];
    const page = await openPage();
    await setField(page, "CG", "41.5");
    const before = await shown(page);
    for (const [fragment, why] of bad) {
      await followLink(page, fragment);
      const view = await shown(page);
      assert.equal(view.message, `This link was not loaded: ${why}.`, fragment.slice(0, 80));
      assert.deepEqual(view.fields, before.fields, fragment.slice(0, 80));
      assert.deepEqual(view.results, before.results, fragment.slice(0, 80));
      assert.equal(view.address, before.address, "the address is the design's again");
    }
    // A good one loads, and the message goes; its texts show as the link
    // gives them, and the address then holds them as the data file does.
    await followLink(page, linkWith({ CG: "45", S: "12,5", L: " 7 " }));
    const view = await shown(page);
    assert.deepEqual(view.fields, valuesWith({ CG: "45", S: "12,5", L: " 7 " }));
    assert.equal(view.fieldNotes.S, "read as 12.5");
    assert.equal(view.message, "");
    assert.equal(view.address, linkWith({ CG: "45", S: "12.5" }));
    assertShowsNative(view, fileOf(valuesWith({ CG: "45", S: "12.5" })));
    await closePage(page);

    // A bad link that opens the page leaves the worked example.
    for (const [fragment, why] of bad.slice(0, 3)) {
      const first = await openPage(PAGE + fragment);
      const shownFirst = await shown(first);
      assert.equal(shownFirst.message, `This link was not loaded: ${why}.`);
      assert.deepEqual(shownFirst.fields, EXAMPLE_VALUES);
      await closePage(first);
    }
  });

  it("refuses every bad form of the kept design and opens on the worked example", async () => {
    const keep = (text) => (page) =>
      page.evaluateOnNewDocument((value) => {
        // Not in the blank document a new page starts with.
        if (location.protocol === "file:" && !sessionStorage.getItem("kept")) {
          localStorage.setItem("cpstab.design", value);
          sessionStorage.setItem("kept", "yes");
        }
      }, text);
    const fields = "none of the fields LL, T, N, A, B, S, M, L, YFO, D, CG and DMAX";
    const fragment = (changes) => linkWith(changes).slice(1);
    const bad = [
      ["", "it holds no values"],
      ["[1, 2", `it names "[1, 2", which is ${fields}`],
      ['["10"]', `it names "[\\"10\\"]", which is ${fields}`],
      ['{"LL":"10"}', `it names "{\\"LL\\":\\"10\\"}", which is ${fields}`],
      [fragment({ T: "7" }), "T must be 1 (conical), 2 (ogive) or 3 (parabolic), found 7"],
      [fragment({ S: "12 5" }), 'S must be one number: "12 5" holds two'],
      [fragment({}) + "&CG=1", "it gives CG twice"],
      [JSON.stringify(valuesWith({ N: "3.5" })), 'N must be a whole number, found "3.5"'],
    ];
    for (const [text, why] of bad) {
      const page = await openPage(PAGE, { beforeLoad: keep(text) });
      const view = await shown(page);
      assert.equal(view.message, `The design kept from your last visit was not loaded: ${why}.`, text);
      assert.deepEqual(view.fields, EXAMPLE_VALUES, text);
      assertShowsNative(view, EXAMPLE, text);
      await closePage(page);
    }
    // A bad link and a bad kept design: both are said.
    const neither = await openPage(PAGE + linkWith({ T: "4" }), { beforeLoad: keep(fragment({ S: "12 5" })) });
    assert.equal(
      (await shown(neither)).message,
      'This link was not loaded: T must be 1 (conical), 2 (ogive) or 3 (parabolic), found 4. The design kept from your last visit was not loaded: S must be one number: "12 5" holds two.',
    );
    assert.deepEqual((await shown(neither)).fields, EXAMPLE_VALUES);
    await closePage(neither);
    // A bad link leaves the kept design, and it is said.
    const both = await openPage(PAGE + linkWith({ T: "4" }), { beforeLoad: keep(fragment({ CG: "40" })) });
    const view = await shown(both);
    assert.equal(view.message, "This link was not loaded: T must be 1 (conical), 2 (ogive) or 3 (parabolic), found 4.");
    assert.deepEqual(view.fields, valuesWith({ CG: "40" }));
    await closePage(both);
    // The page's first version kept a JSON list of the twelve texts.
    for (const text of [fragment({ CG: "40" }), JSON.stringify(valuesWith({ CG: "40" }))]) {
      const page = await openPage(PAGE, { beforeLoad: keep(text) });
      const view = await shown(page);
      assert.equal(view.message, "", text);
      assert.deepEqual(view.fields, valuesWith({ CG: "40" }), text);
      await closePage(page);
    }
  });

  it("works where storage is refused", async () => {
    const page = await openPage(PAGE, {
      beforeLoad: (p) =>
        p.evaluateOnNewDocument(() => {
          Object.defineProperty(window, "localStorage", {
            get() {
              throw new DOMException("refused", "SecurityError");
            },
          });
        }),
    });
    const view = await shown(page);
    assertShowsNative(view, EXAMPLE);
    assert.equal(
      view.message,
      "This browser keeps no data for the page: the design will not survive a reload, but its link will.",
    );
    await setField(page, "CG", "40");
    assert.equal((await shown(page)).message, "", "the message goes at the next change");
    await closePage(page);
  });

  it("copies the link and says so", async () => {
    const page = await openPage(PAGE, {
      beforeLoad: (p) =>
        p.evaluateOnNewDocument(() => {
          window.copied = [];
          Object.defineProperty(navigator, "clipboard", {
            value: {
              writeText: async (text) => {
                if (window.refuseCopy) throw new DOMException("refused", "NotAllowedError");
                window.copied.push(text);
              },
            },
          });
        }),
    });
    await setField(page, "CG", "42");
    await act(page, () => page.click("#copy-link"));
    assert.equal(
      (await shown(page)).message,
      "The link to this design is copied: it opens this design on this computer alone, where this page's file is.",
    );
    assert.deepEqual(await page.evaluate(() => window.copied), [PAGE + linkWith({ CG: "42" })]);
    await page.evaluate(() => (window.refuseCopy = true));
    await act(page, () => page.click("#copy-link"));
    assert.equal((await shown(page)).message, "The link could not be copied here: copy it from the address bar.");
    await closePage(page);
  });

  it("shares the link and the data file where the browser can share", async () => {
    const page = await openPage(PAGE, {
      beforeLoad: (p) =>
        p.evaluateOnNewDocument(() => {
          window.shared = [];
          navigator.canShare = (data) => Array.isArray(data.files);
          navigator.share = async (data) => {
            window.shared.push({
              url: data.url,
              files: await Promise.all(
                (data.files ?? []).map(async (file) => ({ name: file.name, text: await file.text() })),
              ),
            });
          };
        }),
    });
    await setField(page, "CG", "42");
    assert.equal(await page.$eval("#share", (button) => button.hidden), false);
    await act(page, () => page.click("#share"));
    assert.equal((await shown(page)).message, "The design was shared.");
    assert.deepEqual(await page.evaluate(() => window.shared), [
      { url: PAGE + linkWith({ CG: "42" }), files: [{ name: "dadoscp.txt", text: withValue("CG", "42") }] },
    ]);
    await closePage(page);

    const without = await openPage(PAGE, {
      beforeLoad: (p) => p.evaluateOnNewDocument(() => delete Navigator.prototype.share),
    });
    assert.equal(await without.$eval("#share", (button) => button.hidden), true);
    await closePage(without);
  });
}
