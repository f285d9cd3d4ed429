#!/usr/bin/env python3
"""Plays a session at the tables in a real browser: one headless chromium tab per table, as the
players' phones would, through the table server's own pages. The plan (a JSON file) names the
server's address, each table's code and players, every board's result and axe-core's script; a
second device at table 1 tries to enter a board the first device has entered, table 3 corrects
a board of its round, table 2's page is reloaded in the middle of the session, and axe-core checks each kind of page for serious and
critical faults. Exits non-zero with the reason when anything is not as expected."""
import json
import sys

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.common.exceptions import StaleElementReferenceException
from selenium.webdriver.common.by import By
from selenium.webdriver.support import expected_conditions as ready
from selenium.webdriver.support.ui import WebDriverWait

WAIT_SECONDS = 60


def browser(width=412, height=915, proxy_port=None):
    """A headless chromium; with a proxy's port, every request of its goes through that proxy
    (phone_proxy.PhoneProxy), loopback included, which chromium otherwise sends straight."""
    options = Options()
    options.binary_location = '/usr/bin/chromium'
    arguments = ['--headless=new', '--no-sandbox', '--disable-gpu',
                 '--window-size=%d,%d' % (width, height), '--disable-dev-shm-usage',
                 '--hide-scrollbars']
    if proxy_port is not None:
        arguments += ['--proxy-server=http://127.0.0.1:%d' % proxy_port,
                      '--proxy-bypass-list=<-loopback>']
    for argument in arguments:
        options.add_argument(argument)
    driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)
    # A page that never loads or a script that never answers ends the run, never hangs it.
    driver.set_page_load_timeout(WAIT_SECONDS)
    driver.set_script_timeout(WAIT_SECONDS)
    return driver


def check_in_browser(check, done):
    """Runs check(driver, plan, axe) in a headless chromium on the plan named on the command line,
    with axe-core at hand. The browser is closed whatever happens; the faults check returns, and
    axe-core's, end the run with the reason; without any, done(plan) is printed."""
    with open(sys.argv[1], encoding='utf-8') as source:
        plan = json.load(source)
    driver = browser()
    try:
        axe = Accessibility(driver, plan['axe'])
        faults = list(check(driver, plan, axe))
    finally:
        driver.quit()
    faults += ['axe-core: ' + fault for fault in axe.faults]
    if faults:
        raise AssertionError('; '.join(faults))
    print(done(plan))


class Accessibility:
    """axe-core run on the page shown: the first time a kind of page is met, its serious and
    critical violations are noted."""

    def __init__(self, driver, script_path):
        with open(script_path, encoding='utf-8') as source:
            self.script = source.read()
        self.driver = driver
        self.checked = set()
        self.faults = []

    def check(self, page):
        if page in self.checked:
            return
        self.checked.add(page)
        self.driver.execute_script(self.script)
        violations = self.driver.execute_async_script(
            'const done = arguments[arguments.length - 1];'
            'axe.run(document).then((r) => done(r.violations.map((v) => [v.id, v.impact,'
            ' v.nodes.length]))).catch((e) => done([["axe", "critical", String(e)]]));')
        self.faults += ['%s: %s (%s) on %d elements' % (page, rule, impact, count)
                        for rule, impact, count in violations if impact in ('serious', 'critical')]


class Table:
    def __init__(self, driver, plan, base):
        self.driver = driver
        self.plan = plan
        # The page draws itself anew after each answer, so an element found may be gone a moment
        # later: the wait then looks again.
        self.wait = WebDriverWait(driver, WAIT_SECONDS, poll_frequency=0.2,
                                  ignored_exceptions=(StaleElementReferenceException,))
        # A table joined by an address opens in a tab of its own: its QR code's address where the
        # plan has it, else the one typed from the panel's list. Without the base, the table was
        # joined on the page shown.
        if base is not None:
            driver.switch_to.new_window('tab')
            driver.get(plan.get('join') or
                       '%s?s=%d&t=%d&c=%s' % (base, plan['section'], plan['table'], plan['code']))
        self.handle = driver.current_window_handle
        self.wait.until(ready.text_to_be_present_in_element((By.TAG_NAME, 'h1'),
                                                           'table %d' % plan['table']))

    def show(self):
        self.driver.switch_to.window(self.handle)

    def click_on(self, locator):
        def clicked(driver):
            element = ready.element_to_be_clickable(locator)(driver)
            if not element:
                return False
            element.click()
            return True
        self.wait.until(clicked)

    def click(self, element_id):
        self.click_on((By.ID, element_id))

    def choose(self, name, value):
        self.click_on((By.CSS_SELECTOR, 'label[for="%s-%s"]' % (name, value)))

    def enter_players(self):
        for seat, number in self.plan['players'].items():
            box = self.wait.until(ready.presence_of_element_located((By.ID, 'seat-' + seat)))
            box.clear()
            box.send_keys(number)
        self.click('btn-players')
        self.wait.until(lambda d: d.find_element(By.ID, 'seat-S').get_attribute('value') ==
                        self.plan['players']['S'])
        self.wait.until(lambda d: d.find_element(By.ID, 'seat-N').get_attribute('value') ==
                        self.plan['players']['N'])

    def fill_contract(self, board):
        self.click('board-%d' % board['board'])
        self.choose('level', board['level'])
        if board['level']:
            self.choose('strain', board['strain'])
            self.choose('dbl', board['dbl'])
            self.choose('declarer', board['declarer'])
            if board.get('rank'):
                self.choose('rank', board['rank'])
                self.choose('suit', board['suit'])
            self.choose('tricks', board['tricks'])

    def fill(self, board):
        self.fill_contract(board)
        self.click('btn-score')
        shown = self.wait.until(ready.presence_of_element_located((By.ID, 'score'))).text
        expected = 'N/S %d, E/W %d' % (board['ns'], board['ew'])
        if expected not in shown:
            raise AssertionError('table %d board %d shows "%s", not "%s"' %
                                 (self.plan['table'], board['board'], shown, expected))

    def agree(self, board):
        self.click('btn-agree')

        def entered(driver):
            button = driver.find_elements(By.ID, 'board-%d' % board['board'])
            if button:
                return 'done' in button[0].get_attribute('class')
            # the round is over: the page shows the move or the end
            return driver.find_elements(By.ID, 'moves') or driver.find_elements(By.ID, 'finished')
        self.wait.until(entered)

    def play(self, board):
        self.fill(board)
        self.agree(board)


def main():
    with open(sys.argv[1], encoding='utf-8') as source:
        plan = json.load(source)
    driver = browser()
    try:
        axe = Accessibility(driver, plan['axe'])
        driver.get(plan['base'])
        driver.find_element(By.ID, 'btn-join')
        axe.check('the join page')
        tables = [Table(driver, table, plan['base']) for table in plan['tables']]
        axe.check('the table page')
        for table in tables:
            table.show()
            table.enter_players()
        rounds = sorted({board['round'] for table in plan['tables'] for board in table['boards']})
        for number in rounds:
            for table in tables:
                table.show()
                boards = [b for b in table.plan['boards'] if b['round'] == number]
                if number == rounds[0] and table.plan['table'] == 1:
                    # A second device at the same table starts the same board, the first sends it.
                    second = Table(driver, table.plan, plan['base'])
                    second.fill(boards[0])
                    axe.check('the entry page with its score')
                    table.show()
                    table.play(boards[0])
                    second.show()
                    second.click('btn-agree')
                    message = second.wait.until(
                        ready.presence_of_element_located((By.ID, 'message'))).text
                    if 'already entered' not in message:
                        raise AssertionError('the second device was told: ' + message)
                    axe.check('a message')
                    driver.close()
                    table.show()
                    boards = boards[1:]
                for index, board in enumerate(boards):
                    table.play(board)
                    if index == 0 and number == rounds[0] and table.plan['table'] == 3:
                        # Entered, then corrected from the table while its round goes on.
                        table.play(board)
                if number != rounds[-1]:
                    moves = table.wait.until(
                        ready.presence_of_element_located((By.ID, 'moves'))).text
                    if 'goes to table' not in moves:
                        raise AssertionError('no move shown after round %d: %s' % (number, moves))
                    axe.check('the move')
                if number == rounds[0] and table.plan['table'] == 2:
                    driver.refresh()
                    table.wait.until(ready.presence_of_element_located((By.ID, 'moves')))
        for table in tables:
            table.show()
            table.wait.until(ready.presence_of_element_located((By.ID, 'finished')))
        axe.check('the end')
    finally:
        driver.quit()
    if axe.faults:
        raise AssertionError('axe-core: ' + '; '.join(axe.faults))
    print('played %d tables' % len(plan['tables']))


if __name__ == '__main__':
    main()
