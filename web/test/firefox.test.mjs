// The page's browser tests in headless Firefox, driven over WebDriver BiDi.
import { pageTests } from "./page-tests.mjs";

pageTests("firefox");
