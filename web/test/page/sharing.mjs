// The design handed out through the browser's sharing sheet: closing the
// sheet is no failure, a refusal is told, and the data file goes along only
// where the browser says it takes files.
import assert from "node:assert/strict";
import { it } from "node:test";
import { closePage } from "./browser.mjs";
import { linkWith } from "./designs.mjs";
import { PAGE } from "./setup.mjs";
import { act, setField, shown } from "./signals.mjs";

// A sharing sheet that ends in `outcome`, "shared" or the name of the error
// it rejects with, and whose browser takes files where `files` says so.
const sheet = (outcome, files) => (page) =>
  page.evaluateOnNewDocument(
    (end, takesFiles) => {
      window.shared = [];
      navigator.canShare = () => takesFiles;
      navigator.share = async (data) => {
        window.shared.push({ url: data.url, files: (data.files ?? []).map((file) => file.name) });
        if (end !== "shared") throw new DOMException("the sheet", end);
      };
    },
    outcome,
    files,
  );

export function sharingTests({ openPage }) {
  const cases = [
    ["a sheet closed unused says nothing", "AbortError", true, null, ["dadoscp.txt"]],
    [
      "a share refused is told",
      "NotAllowedError",
      true,
      "The design could not be shared here: use Copy link instead.",
      ["dadoscp.txt"],
    ],
    ["a browser that takes no files gets the link alone", "shared", false, "The design was shared.", []],
  ];
  for (const [name, outcome, files, message, sent] of cases)
    it(`shares the design: ${name}`, async () => {
      const page = await openPage(PAGE, { beforeLoad: sheet(outcome, files) });
      await setField(page, "CG", "42");
      const before = (await shown(page)).message;
      await act(page, () => page.click("#share"));
      assert.equal((await shown(page)).message, message ?? before);
      assert.deepEqual(await page.evaluate(() => window.shared), [{ url: PAGE + linkWith({ CG: "42" }), files: sent }]);
      await closePage(page);
    });
}
