-- Prepaid services. Throughout, kycs is the count bought, yycs the count used and sycs the count remaining.

-- Recharge documents.
create table kwt_mrqp_hykcz_main (
    yw_code varchar(50) not null primary key,
    hykb_kh varchar(50),
    hyklx varchar(50),    -- the card type's name
    cz_date datetime,
    cp varchar(50),       -- plate
    cz varchar(60),       -- owner
    zje decimal(18,2),    -- the total of the lines
    ssje decimal(18,2),   -- received
    ywy varchar(50),      -- salesman
    lrr varchar(50),      -- operator's code
    bz varchar(200),
    zt int,               -- 1 valid, 0 void
    xs_zt varchar(10),    -- state of payment
    customer_id varchar(50)
);

create index count_documents_by_card on kwt_mrqp_hykcz_main (hykb_kh);

-- Their lines.
create table kwt_mrqp_hykcz_detail (
    id int identity primary key,
    yw_code varchar(50),
    hykb_kh varchar(50),
    cz_date datetime,
    xmbh varchar(50),    -- the service's code
    xmmc varchar(200),   -- and name
    kycs decimal(18,2),
    dj decimal(18,2),    -- price of one use
    ssje decimal(18,2),  -- amount
    lrr varchar(10),     -- operator's code
    bz varchar(200),
    yycs decimal(18,2) default 0
);

create index count_document_lines_by_document on kwt_mrqp_hykcz_detail (yw_code);
create index count_document_lines_by_card on kwt_mrqp_hykcz_detail (hykb_kh);

-- Balances: one row per card and service.
create table hykxmhz (
    id int identity primary key,
    hykb_kh varchar(20),
    xmbh varchar(20),
    xmmc varchar(200),
    kycs decimal(18,0) default 0,
    yycs decimal(18,0) default 0,
    sycs decimal(18,0) default 0
);

create index count_balances_by_card on hykxmhz (hykb_kh);

-- The same per line of a posted document.
create table hykxmmx (
    id int identity primary key,
    hykb_kh varchar(20),
    cz_id varchar(20),  -- the document's number
    cz_date datetime,
    xmbh varchar(10),
    xmmc varchar(200),
    kycs decimal(18,0) default 0,
    yycs decimal(18,0) default 0,
    sycs decimal(18,0) default 0,
    czy varchar(8)      -- operator's code
);

create index count_lines_by_card on hykxmmx (hykb_kh);

-- One row per posted document.
create table hykckczmx (
    id int identity primary key,
    hykb_kh varchar(20),
    cz_id varchar(20),   -- the document's number
    cz_date datetime,
    zje decimal(18,2),   -- total
    ssje decimal(18,2),  -- received
    ywy varchar(10),     -- shown as the salesman, but holds the operator's code
    bz varchar(200)
);

create index count_recharges_by_card on hykckczmx (hykb_kh);

-- One row per count used. The libraries only show these; a host that bills the work writes them.
create table hykxfmx (
    id int identity primary key,
    hykb_kh varchar(20),
    cz_id varchar(20),  -- the number of the bill
    cz_date datetime,
    xmbh varchar(10),
    xmmc varchar(200),
    czy varchar(50)     -- operator
);

create index count_uses_by_card on hykxfmx (hykb_kh);
-- Its index by number is among those in upgrades/indexes.sql.
